#include "platform/disc/Cddb.h"

#include "support/Mutation.h"
#include "support/Testing.h"

#include <QRegularExpression>

namespace {

const QByteArray Matches =
    "211 Found inexact matches\r\nfolk 1a070e03 First / One\r\njazz 1a070f03 Other\r\n.\r\n";
const QByteArray Entry =
    "210 folk 1a070e03\r\n# xmcd\r\n#DTITLE=Comment\r\nDISCID=1a070e03\r\n"
    "DTITLE=Zo\xc3\r\nDTITLE=\xab Marsh / \r\nDTITLE=x=y\r\nDYEAR=1994\r\nDGENRE=Folk\r\n"
    "TTITLE0=Caf\xe9\r\nTTITLE1=Either\\\\nor\\\r\nTTITLE1=nboth\r\nTTITLE10=Eleven\r\n"
    "EXTD=Live\r\n.\r\n";

template <class Parse>
std::optional<LookupFailure> FailureOf(Parse parse, const QByteArray& reply)
{
    try {
        parse(reply);
        return std::nullopt;
    } catch (const LookupFailure& failure) {
        return failure;
    }
}

TEST(Cddb, TheServerBoxTakesAHostOrAWholeAddress)
{
    const std::pair<QString, QString> cases[] = {
        {" cd.example.org ", "https://cd.example.org/~cddb/cddb.cgi"},
        {"cd.example.org:8443", "https://cd.example.org:8443/~cddb/cddb.cgi"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/~cddb/cddb.cgi"},
        {"http://cd.example.org/own/path", "http://cd.example.org/own/path"},
    };
    for (const auto& [typed, address] : cases)
        EXPECT_EQ(CddbRequest(typed, {"ver"}, {}).toString(QUrl::RemoveQuery), address);
}

TEST(Cddb, TheDiscIdsChecksumWrapsAt255)
{
    // Ten tracks that start at 999 seconds have the digit sum 270.
    EXPECT_EQ(DiscId({.TrackStarts = QList<int>(10, 999 * 75 + 74), .LeadOut = 1000 * 75}), "0f00010a");
}

TEST(Cddb, TakesTheFirstOfSeveralMatches)
{
    EXPECT_EQ(ParseQueryReply(Matches), (CddbMatch{"folk", "1a070e03"}));
    EXPECT_EQ(ParseQueryReply("210" + Matches.mid(3)), (CddbMatch{"folk", "1a070e03"}));
}

TEST(Cddb, JoinsDecodesAndUnescapesAnEntry)
{
    const CddbEntry entry = ParseReadReply(Entry);

    EXPECT_EQ(entry.Title, "Zoë Marsh / x=y");
    EXPECT_EQ(entry.Genre, "Folk");
    EXPECT_EQ(entry.TrackTitles, (QMap<int, QString>{{0, "Café"}, {1, "Either\\nor both"}, {10, "Eleven"}}));
    EXPECT_EQ(entry.ExtendedData, "YEAR: 1994 Live");
    EXPECT_EQ(ParseReadReply(QByteArray(Entry).replace("Live", "Year:1971")).ExtendedData,
              "YEAR: 1994 Year:1971");
}

TEST(Cddb, NamesWhatIsWrongWithAReply)
{
    using enum LookupProblem;
    const struct {
        QByteArray Reply;
        LookupProblem AsQuery, AsRead;
    } cases[] = {
        {"202 No match found", NoMatch, Malformed},
        {"401 rock 1a070e03 No such CD entry", Refused, NoMatch},
        {"500 Unknown application", Refused, Refused},
        {"210 Nothing follows\n.\n", NoMatch, Malformed},
        {"210 Cut short\nrock 1a070e03 A / B\nDTITLE=A / B\n", Malformed, Malformed},
        {"200 rock&cmd=write 1a070e03 A / B", Malformed, Malformed},
        {"<html>Log in to the hotel network</html>", Malformed, Malformed},
        {"", Malformed, Malformed},
    };
    for (const auto& [reply, asQuery, asRead] : cases) {
        SCOPED_TRACE(reply.toStdString());
        EXPECT_EQ(FailureOf(ParseQueryReply, reply).value().Problem, asQuery);
        EXPECT_EQ(FailureOf(ParseReadReply, reply).value().Problem, asRead);
        EXPECT_EQ(FailureOf(ParseReadReply, reply).value().Detail.toUtf8(), reply.split('\n').first());
    }
}

QByteArray Damaged(const QByteArray& reply, std::mt19937& random)
{
    return QByteArray::fromStdString(Mutated(reply.toStdString(), random));
}

TEST(Cddb, ADamagedReplyIsRejectedOrYieldsCleanText)
{
    const QRegularExpression control("\\p{Cc}");
    const QRegularExpression safeMatch("^[A-Za-z0-9]+ [0-9A-Fa-f]{8}$");
    const auto checkQuery = [&](const QByteArray& reply) {
        const CddbMatch match = ParseQueryReply(reply);
        EXPECT_TRUE((match.Category + ' ' + match.DiscId).contains(safeMatch));
    };
    const auto checkRead = [&](const QByteArray& reply) {
        const CddbEntry entry = ParseReadReply(reply);
        const QStringList texts = entry.TrackTitles.values()
                                  << entry.Title << entry.Genre << entry.ExtendedData;
        EXPECT_FALSE(entry.Title.isEmpty() || texts.join("").contains(control));
    };

    constexpr int Rounds = 3000;
    std::mt19937 random(7);
    int rejected = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        const auto failure = round % 2 ? FailureOf(checkQuery, Damaged(Matches, random))
                                       : FailureOf(checkRead, Damaged(Entry, random));
        if (failure) {
            ++rejected;
            EXPECT_FALSE(failure->Detail.contains(control));
        }
    }
    EXPECT_GT(rejected, 0);
    EXPECT_LT(rejected, Rounds);
}

} // namespace
