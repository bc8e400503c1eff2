#include "main/updates/UpdateCheck.h"

#include "support/DatabaseTest.h"
#include "support/HttpServer.h"
#include "support/Mutation.h"

namespace {

constexpr char FullLine[] = "10.00.0001\tnew.tar\thow.txt\tnews.pdf\t2.00.0000\thttp://shop.invalid/\r\n";

class UpdateCheckTest : public DatabaseTest {
protected:
    UpdateCheckTest()
    {
        facts.ProgramVersion = {3, 0, 3};
        registry.SaveSetting(facts.ProgramName, UpdatesSection, UpdateSiteSetting, site.Address());
    }

    void Serve(const QMap<QByteArray, QByteArray>& files)
    {
        site.Answer([files](const QByteArray& target) {
            const auto file = files.find(QByteArray(target).replace("/PLATTERBOOKS/", ""));
            return file == files.end() ? HttpAnswer::WithStatus("404 Not Found") : HttpAnswer::Ok(*file);
        });
    }

    void Check(Automatic automatic = Automatic::No)
    {
        UpdateCheck(host, facts, log).mnuUpdateCheck_Click(automatic);
    }
    QString Address(const QString& file) const { return site.Address() + "/PLATTERBOOKS/" + file; }

    HttpServer site;
};

TEST_F(UpdateCheckTest, AnAnswerWithoutAReleaseIsToldOnlyToTheUserWhoAsked)
{
    const QString problem = "There was a problem accessing the internet update web site.";
    const QString none = "There are no program updates available for Platterbooks.\n\nPlease check back";
    const struct {
        HttpAnswer Answer;
        QString Message, Entry;
    } cases[] = {
        {HttpAnswer::Ok(""), problem, "No Internet Connection"},
        {HttpAnswer::Ok("<html>Sign in to the café's network</html>"), problem, "No Internet Connection"},
        {HttpAnswer::Ok("503"), problem, "No Internet Connection"},
        {HttpAnswer::WithStatus("500 Broken", "9.00.0000"), problem, "No Internet Connection"},
        {HttpAnswer::WithStatus("404 Not Found"), none, "No Updates Available"},
        {HttpAnswer::Ok("<h1>File Not Found</h1>"), none, "No Updates Available"},
        {HttpAnswer::Ok("3.00.0003\r\n"), "already running the latest version", "Current Version already"},
        {HttpAnswer::Ok("Platterbooks\t3.0.3\tnew.tar\t\t\t9.0"), "already running",
         "Current Version already"},
    };
    for (const auto& [answer, message, entry] : cases) {
        site.Answer(answer);
        const qsizetype logged = QFileInfo(log.Path()).size();
        Check(Automatic::Yes);
        EXPECT_TRUE(Contains(QString::fromUtf8(ReadFile(log.Path()).mid(logged)), entry));
        dialogs.Expect(message);
        Check();
    }
    EXPECT_EQ(dialogs.Shown.last().Title, "Platterbooks - Checking for Updates");

    site.Answer(HttpAnswer::Ok("3.00.0002\told.tar"));
    Check();
    site.Answer(HttpAnswer::Silence());
    dialogs.Expect(problem);
    UpdateCheck(host, facts, log, std::chrono::milliseconds(50)).mnuUpdateCheck_Click(Automatic::No);
    EXPECT_EQ(shell.Opened, QStringList());
}

TEST_F(UpdateCheckTest, AProgramTooOldIsOfferedTheProductPageIfThatIsAWebAddress)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"\thttp://a.invalid/", "http://a.invalid/"},
        {"\thttp://a.invalid/\thttps://b.invalid/\n", "https://b.invalid/"},
        {"", site.Address()},
        {"\tfile:///bin/sh", site.Address()},
        {"\t/bin/sh", site.Address()}};
    for (const auto& [pages, opened] : cases) {
        Serve({{"version.txt", "11.00.0000\tnew.tar\t\t\t10.00.0000" + pages}});
        dialogs.Expect("A new release, Version 11.00.0000, is available for purchase.", Answer::Yes);
        Check(Automatic::Yes);
        EXPECT_EQ(std::exchange(shell.Opened, {}), QStringList{opened});
    }
}

TEST_F(UpdateCheckTest, InstructionsAreCutToFitTheScreen)
{
    const QString twentyLines = QString("Step\n").repeated(20).trimmed();
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("Step\r\n").repeated(20), twentyLines},
        {QByteArray("Step\rStep\u2028").repeated(30), twentyLines + "..."},
        {QByteArray(1025, 'x'), QString(1024, 'x') + "..."}};
    for (const auto& [instructions, shown] : cases) {
        Serve({{"version.txt", FullLine}, {"how.txt", instructions}});
        dialogs.Expect("Would you like to download", Answer::Yes);
        dialogs.Expect({});
        Check();
        EXPECT_EQ(dialogs.Shown.last().Text, shown);
    }
}

TEST_F(UpdateCheckTest, ANewReleaseLeadsThroughItsInstructionsAndReportToTheDownload)
{
    const QString offer =
        "(V10.00.0001)  of the Platterbooks has been released.\n\nThis program version is V3.00.0003.";
    Serve({{"version.txt", FullLine}, {"how.txt", "Unpack it."}, {"news.pdf", QByteArray(2 << 20, '%')}});
    dialogs.Expect(offer, Answer::No);
    Check();
    EXPECT_EQ(site.Requests().size(), 1);
    EXPECT_TRUE(Contains(LogText(), "Upgrade offer declined"));

    const QDateTime start = clock.Now();
    dialogs.Expect(offer, Answer::Yes);
    dialogs.Expect("Unpack it.\n\nA Release Contents Report exists", Answer::Yes);
    Check();
    EXPECT_EQ(std::exchange(shell.Opened, {}), QStringList({Address("news.pdf"), Address("new.tar")}));
    EXPECT_EQ(start.secsTo(clock.Now()), 10);

    Serve({{"version.txt", FullLine}, {"how.txt", "Unpack it."}});
    dialogs.Expect(offer, Answer::Yes);
    dialogs.Expect("Unpack it.");
    Check();
    EXPECT_EQ(dialogs.Shown.last().Style, Box::Information);

    Serve({{"version.txt", FullLine}, {"how.txt", "<h1>File Not Found</h1>"}});
    shell.Works = false;
    dialogs.Expect(offer, Answer::Yes);
    dialogs.Expect("Unable to open '" + Address("new.tar"));
    Check();
    EXPECT_EQ(shell.Opened, QStringList(2, Address("new.tar")));
}

TEST_F(UpdateCheckTest, ADamagedVersionFileOpensNothingButWebAddresses)
{
    dialogs.Otherwise = [](const FakeDialogs::ShownBox&) { return Answer::Yes; };
    std::mt19937 random(8);
    for (int round = 0; round < 400; ++round) {
        facts.ProgramVersion.Major = round % 2 ? 1 : 3; // too old, and entitled
        Serve({{"version.txt", QByteArray::fromStdString(Mutated(FullLine, random))}});
        Check();
    }
    EXPECT_FALSE(shell.Opened.isEmpty());
    for (const QString& address : std::as_const(shell.Opened))
        EXPECT_TRUE(address.startsWith("http://", Qt::CaseInsensitive)) << address;
    EXPECT_EQ(shell.Started, QStringList());
}

} // namespace
