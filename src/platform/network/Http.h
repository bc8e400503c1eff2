// Fetches a small document from a web server and waits for it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>

enum class HttpOutcome {
    Answered,   // with any status
    BadAddress, // not an http or https address with a host
    Failed,     // no connection, a certificate that is not trusted, an answer that broke off
    TimedOut,
    TooLarge,
};

struct HttpResult {
    static constexpr int StatusOk = 200;
    static constexpr int StatusNotFound = 404;

    HttpOutcome Outcome = HttpOutcome::Failed;
    int Status = 0;  // only when answered
    QByteArray Body; // only when answered
    QString Problem; // for the user; empty when Succeeded()

    bool Succeeded() const { return Outcome == HttpOutcome::Answered && Status == StatusOk; }
};

// Whether it is an http or https address with a host.
bool IsWebAddress(const QUrl& address);

constexpr qint64 DefaultHttpSizeLimit = 1 << 20;

// `timeOut` covers the whole fetch, however the server paces it. Redirections are followed, but never
// from https to http. While it waits, painting and timers run; keys and clicks are delivered afterwards.
HttpResult HttpGet(const QUrl& address, std::chrono::milliseconds timeOut,
                   qint64 sizeLimit = DefaultHttpSizeLimit);
