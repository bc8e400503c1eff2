#include "platform/disc/CdBase.h"

#include "support/TestDisc.h"
#include "support/Testing.h"

using namespace std::chrono_literals;

namespace {

const CddbClient Client{"ann lee+cd@example.org", "Platterbooks", "3.00.0003"};

LookupFailure FailureOf(const CdBase& lookup, const QString& server)
{
    try {
        lookup.Open(server);
    } catch (const LookupFailure& failure) {
        return failure;
    }
    throw std::runtime_error("The look-up succeeded");
}

TEST(CdBase, AsksForTheDiscAndPairsTitlesWithLengths)
{
    const TestDisc disc({245, 61, 1500});
    HttpServer server;
    server.Answer(CdDatabaseWith("DTITLE=Zoë Marsh / Études\nDGENRE=Jazz\nTTITLE0=Première\nTTITLE2=Long\n"
                                 "TTITLE3=Not on this disc\n"));
    CdBase lookup(disc.Path(), Client);

    const DiscInfo info = lookup.Open(server.Address());

    // Starts at 2, 247 and 308 seconds give the digit sum 26; the disc plays 1806 seconds.
    EXPECT_EQ(info.Id, "1a070e03");
    const QByteArray hello = "&hello=ann_lee%2Bcd+example.org+Platterbooks+3.00.0003&proto=6";
    EXPECT_EQ(server.Requests(),
              (QList<QByteArray>{"/~cddb/cddb.cgi?cmd=cddb+query+1a070e03+3+150+18525+23100+1808" + hello,
                                 "/~cddb/cddb.cgi?cmd=cddb+read+rock+0a0b0c03" + hello}));
    EXPECT_EQ(info.Title, "Zoë Marsh / Études");
    EXPECT_EQ(info.Genre, "Jazz");
    EXPECT_EQ(info.Tracks, (QList<DiscTrack>{{"Première", 245}, {"", 61}, {"Long", 1500}}));

    lookup.Eject();
    EXPECT_TRUE(QFile::exists(disc.Path()));
}

TEST(CdBase, AnEnhancedDiscsDataCountsForTheIdButIsNoTrack)
{
    constexpr int SessionGap = 152;
    const TestDisc disc({100, 200 + SessionGap, 60}, {3});
    HttpServer server;
    server.Answer(CdDatabaseWith("DTITLE=A / B\nTTITLE0=One\nTTITLE1=Two\nTTITLE2=Data\n"));

    const DiscInfo info = CdBase(disc.Path(), Client).Open(server.Address());

    EXPECT_TRUE(info.Id.endsWith("03"));
    EXPECT_EQ(info.Tracks, (QList<DiscTrack>{{"One", 100}, {"Two", 200}}));

    // On a game's disc the data comes first.
    const TestDisc mixed({100, 200, 60}, {1});
    server.Answer(CdDatabaseWith("DTITLE=A / B\nTTITLE0=Data\nTTITLE1=One\nTTITLE2=Two\n"));
    EXPECT_EQ(CdBase(mixed.Path(), Client).Open(server.Address()).Tracks,
              (QList<DiscTrack>{{"One", 200}, {"Two", 60}}));
}

TEST(CdBase, WithoutAnAudioDiscTheServerIsNotAsked)
{
    const TestDisc dataOnly({60}, {1});
    const TestDisc broken({60});
    ASSERT_TRUE(QFile::resize(broken.Path(), 30));
    const HttpServer server;

    for (const QString& device : QStringList{dataOnly.Path(), broken.Path(), "/no/such.cue", "/dev/null"})
        EXPECT_EQ(FailureOf(CdBase(device, Client), server.Address()).Problem, LookupProblem::NoDisc)
            << device;
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST(CdBase, TellsTheWaysOfNotReachingTheDatabaseApart)
{
    const TestDisc disc({60});
    const CdBase lookup(disc.Path(), Client);
    HttpServer server(HttpAnswer::WithStatus("403 Go Away"));

    const LookupFailure refusal = FailureOf(lookup, server.Address());
    EXPECT_EQ(refusal.Problem, LookupProblem::Refused);
    EXPECT_EQ(refusal.Detail, "HTTP 403 Go Away");

    server.Answer(HttpAnswer::Silence());
    EXPECT_EQ(FailureOf(CdBase(disc.Path(), Client, 200ms), server.Address()).Problem,
              LookupProblem::TimedOut);

    server.Stop();
    EXPECT_EQ(FailureOf(lookup, server.Address()).Problem, LookupProblem::Unreachable);
    for (const QString& typed : QStringList{"", "two words", "file:///etc/passwd"})
        EXPECT_EQ(FailureOf(lookup, typed).Problem, LookupProblem::BadAddress) << typed;
}

} // namespace
