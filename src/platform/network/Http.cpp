#include "platform/network/Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace {

// Qt calls every status from 400 up an error too, but there the server has answered in full.
bool BrokeOff(const QNetworkReply& reply)
{
    return reply.error() != QNetworkReply::NoError && reply.error() < QNetworkReply::ContentAccessDenied;
}

HttpResult ResultOf(QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || BrokeOff(reply))
        return {.Outcome = HttpOutcome::Failed, .Problem = reply.errorString()};

    HttpResult result{.Outcome = HttpOutcome::Answered, .Status = status, .Body = reply.readAll()};
    if (!result.Succeeded()) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.Problem = QString("HTTP %1 %2").arg(status).arg(reason).trimmed();
    }
    return result;
}

} // namespace

bool IsWebAddress(const QUrl& address)
{
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == "http" || address.scheme() == "https");
}

HttpResult HttpGet(const QUrl& address, std::chrono::milliseconds timeOut, qint64 sizeLimit)
{
    if (!IsWebAddress(address))
        return {.Outcome = HttpOutcome::BadAddress,
                .Problem = "The address is not an http or https address."};

    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Uncompressed, so that the limit counts what would be held in memory.
    request.setRawHeader("Accept-Encoding", "identity");
    const std::unique_ptr<QNetworkReply> reply(network.get(request));
    reply->setReadBufferSize(sizeLimit + 1);
    const auto tooLarge = [&] { return reply->bytesAvailable() > sizeLimit; };

    QEventLoop wait;
    QObject::connect(reply.get(), &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &wait, [&] {
        if (tooLarge())
            wait.quit();
    });
    QTimer::singleShot(timeOut, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    if (!reply->isFinished())
        wait.exec(QEventLoop::ExcludeUserInputEvents);

    if (tooLarge())
        return {.Outcome = HttpOutcome::TooLarge, .Problem = "The server's answer is too long."};
    if (!reply->isFinished())
        return {.Outcome = HttpOutcome::TimedOut, .Problem = "The server did not answer in time."};
    return ResultOf(*reply);
}
