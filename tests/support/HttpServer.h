// A web server on a free loopback port. It runs on a thread of its own, so it also answers a child
// process while the test is blocked waiting for that process.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

// The bytes sent in answer to one request, and whether the connection is closed after them.
struct HttpAnswer {
    QByteArray Bytes;
    bool StayOpen = false;

    static HttpAnswer Ok(const QByteArray& body) { return WithStatus("200 OK", body); }
    static HttpAnswer Silence() { return {.StayOpen = true}; }
    static HttpAnswer RedirectTo(const QByteArray& location)
    {
        return WithStatus("302 Found\r\nLocation: " + location);
    }
    // `status` is the number and the phrase: "404 Not Found".
    static HttpAnswer WithStatus(const QByteArray& status, const QByteArray& body = {})
    {
        return {"HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body};
    }
};

class HttpServer {
public:
    // Is given the path and query as they were sent. Runs on the server's thread.
    using Script = std::function<HttpAnswer(const QByteArray& target)>;

    explicit HttpServer(const HttpAnswer& answer = HttpAnswer::WithStatus("404 Not Found"))
    {
        Answer(answer);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(m_listener, generic, size) != 0 || listen(m_listener, SOMAXCONN) != 0 ||
            getsockname(m_listener, generic, &size) != 0)
            throw std::runtime_error("No loopback port for the test server");
        m_port = ntohs(address.sin_port);
        m_thread = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
    }

    ~HttpServer() { Stop(); }

    // "http://127.0.0.1:port", without a closing slash.
    QString Address() const { return QString("http://127.0.0.1:%1").arg(m_port); }
    QUrl Url(const QString& path) const { return {Address() + path}; }

    void Answer(const HttpAnswer& answer)
    {
        Answer([answer](const QByteArray&) { return answer; });
    }
    void Answer(Script script)
    {
        const std::lock_guard lock(m_mutex);
        m_script = std::move(script);
    }

    // The path and query of every request so far.
    QList<QByteArray> Requests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    // From here on, connections to the address are refused.
    void Stop()
    {
        if (!m_thread.joinable())
            return;
        m_thread.request_stop();
        m_thread.join();
        close(m_listener);
    }

private:
    static bool AwaitInput(int socket, const std::stop_token& stop)
    {
        constexpr int PollMilliseconds = 10;
        pollfd waiting{.fd = socket, .events = POLLIN};
        while (!stop.stop_requested()) {
            if (poll(&waiting, 1, PollMilliseconds) > 0)
                return true;
        }
        return false;
    }

    static QByteArray ReadTarget(int client, const std::stop_token& stop)
    {
        QByteArray head;
        while (!head.contains("\r\n\r\n")) {
            char buffer[4096];
            const ssize_t count = AwaitInput(client, stop) ? recv(client, buffer, sizeof buffer, 0) : 0;
            if (count <= 0)
                return {};
            head.append(buffer, count);
        }
        return head.split(' ').value(1);
    }

    HttpAnswer AnswerTo(const QByteArray& target)
    {
        const std::lock_guard lock(m_mutex);
        m_requests << target;
        return m_script(target);
    }

    void Serve(const std::stop_token& stop)
    {
        QList<int> leftOpen;
        while (AwaitInput(m_listener, stop)) {
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const QByteArray target = client < 0 ? QByteArray() : ReadTarget(client, stop);
            const HttpAnswer answer = target.isEmpty() ? HttpAnswer() : AnswerTo(target);
            send(client, answer.Bytes.constData(), answer.Bytes.size(), MSG_NOSIGNAL);
            if (answer.StayOpen)
                leftOpen << client;
            else
                close(client);
        }
        for (const int client : leftOpen)
            close(client);
    }

    const int m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    Script m_script;
    QList<QByteArray> m_requests;
    std::jthread m_thread;
};
