#include "platform/network/Http.h"

#include "support/HttpServer.h"
#include "support/Testing.h"

#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr auto Patience = 30s;

TEST(Http, FollowsARedirectionAndReturnsTheBody)
{
    HttpServer server;
    server.Answer([](const QByteArray& target) {
        return target == "/old?a=1" ? HttpAnswer::RedirectTo("/new") : HttpAnswer::Ok("caf\xe9");
    });

    const HttpResult result = HttpGet(server.Url("/old?a=1"), Patience);

    EXPECT_TRUE(result.Succeeded()) << result.Problem;
    EXPECT_EQ(result.Body, "caf\xe9");
    EXPECT_EQ(server.Requests(), (QList<QByteArray>{"/old?a=1", "/new"}));
}

TEST(Http, ARefusalIsAnAnswerWithTheServersWords)
{
    const HttpServer server(HttpAnswer::WithStatus("503 Back Soon", "at noon"));

    const HttpResult result = HttpGet(server.Url("/"), Patience);

    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Outcome, HttpOutcome::Answered);
    EXPECT_EQ(result.Status, 503);
    EXPECT_EQ(result.Body, "at noon");
    EXPECT_EQ(result.Problem, "HTTP 503 Back Soon");
}

TEST(Http, ReachesNothingButWebServers)
{
    for (const QString& address :
         QStringList{"file:///etc/passwd", "ftp://127.0.0.1/x", "data:,x", "http://", ""})
        EXPECT_EQ(HttpGet(QUrl(address), Patience).Outcome, HttpOutcome::BadAddress) << address;

    const HttpServer server(HttpAnswer::RedirectTo("file:///etc/passwd"));
    const HttpResult result = HttpGet(server.Url("/"), Patience);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_TRUE(result.Body.isEmpty());
}

TEST(Http, AnAnswerThatBreaksOffOrNeverStartsFails)
{
    HttpServer server(HttpAnswer{HttpAnswer::Ok("the whole text").Bytes.chopped(4)});
    EXPECT_EQ(HttpGet(server.Url("/"), Patience).Outcome, HttpOutcome::Failed);

    server.Stop();
    const HttpResult result = HttpGet(server.Url("/"), Patience);
    EXPECT_EQ(result.Outcome, HttpOutcome::Failed);
    EXPECT_TRUE(Contains(result.Problem, "refused"));
}

TEST(Http, GivesUpOnASilentOrStalledServerWhileTimersRun)
{
    const HttpAnswer stalled{HttpAnswer::Ok("the whole text").Bytes.chopped(4), true};
    for (const HttpAnswer& answer : {HttpAnswer::Silence(), stalled}) {
        const HttpServer server(answer);
        bool timerRan = false;
        const QObject context;
        QTimer::singleShot(0, &context, [&] { timerRan = true; });

        EXPECT_EQ(HttpGet(server.Url("/"), 200ms).Outcome, HttpOutcome::TimedOut);
        EXPECT_TRUE(timerRan);
    }
}

TEST(Http, StopsReadingAtTheSizeLimit)
{
    HttpServer server(HttpAnswer::Ok(QByteArray(100, 'x')));
    EXPECT_TRUE(HttpGet(server.Url("/"), Patience, 100).Succeeded());
    EXPECT_EQ(HttpGet(server.Url("/"), Patience, 99).Outcome, HttpOutcome::TooLarge);

    server.Answer(HttpAnswer{"HTTP/1.1 200 OK\r\n\r\n" + QByteArray(50'000, 'x'), true});
    EXPECT_EQ(HttpGet(server.Url("/endless"), Patience, 100).Outcome, HttpOutcome::TooLarge);
}

} // namespace
