#include "common/FatalError.h"
#include "support/TestHost.h"

#include <sys/stat.h>

class LogTest : public HostTest {
protected:
    QStringList Lines() const { return QString::fromUtf8(ReadFile(options.Path)).split("\r\n"); }

    const ProgramFacts facts{.ProgramFolder = folder,
                             .ProgramName = "Name",
                             .ProgramTitle = "Title",
                             .ProgramVersion = {3, 0, 3},
                             .ProgramDate = {QDate(2026, 1, 2), QTime(14, 5, 9)}};
    const LogOptions options = StandardLogOptions(facts);
    ProgramLog log{options, clock};
};

TEST_F(LogTest, EntriesAreInTheFileAtOnceAndTimedAcrossMidnightAndAReopening)
{
    clock.Time = {QDate(2026, 3, 14), QTime(23, 59, 58)};
    log.WriteLog("First");
    log.Close();
    clock.Pause(std::chrono::seconds(5));
    log.WriteLog("Second");

    const QStringList expected{"Program: Name; Version: 3.00.0003; Date: 01/02/2026; Time: 2:05:09 PM",
                               "Examining Error File: '" + folder + "Name.log'",
                               "",
                               "Log started: 03/14/2026",
                               QString("First: ").leftJustified(49) + "11:59:58 PM",
                               QString("Second: ").leftJustified(49) + "12:00:03 AM Elapsed: 00:00:05",
                               ""};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(LogTest, OnlyTheLogOfAFailedRunIsKeptByTheNext)
{
    WriteFile(options.Path, "Terminating Title\r\n");
    log.WriteLog("Started");
    EXPECT_FALSE(QFile::exists(options.ErrorLogPath));

    lifetime.SetFatalReport(
        [&](const Error& e, const QString& title) { UnexpectedError(host, facts, log, e, title); });
    dialogs.Expect("Unexpected Error in Here\nError:  13;  Type mismatch\nTerminating Title\n");
    dialogs.Expect("Opening Error Log for viewing.");
    lifetime.Guard("Here", "Box Title", [] { throw Error(ErrorNumber::TypeMismatch, "Type mismatch"); });
    EXPECT_EQ(int(dialogs.Shown[0].Style), 273);
    EXPECT_EQ(shell.Opened, QStringList{options.Path});

    const QByteArray failed = ReadFile(options.Path);
    ProgramLog(options, clock).WriteLog("Next run");
    EXPECT_EQ(ReadFile(options.ErrorLogPath), failed);
    EXPECT_TRUE(Lines().contains("Errors Found in Error Log "));
}

TEST_F(LogTest, NeitherLogIsEverWrittenThroughALink)
{
    WriteFile(folder + "precious", "kept");
    QFile::link(folder + "precious", options.Path);
    log.WriteLog("Entry");
    EXPECT_EQ(ReadFile(folder + "precious"), "kept");

    // Someone who can write the program folder plants a failed run's log and a link for its copy.
    const QByteArray planted = "Unexpected Error in Somewhere\r\n";
    QFile::remove(options.Path);
    WriteFile(options.Path, planted);
    QFile::link(folder + "precious", options.ErrorLogPath);
    ProgramLog(options, clock).WriteLog("Entry");
    EXPECT_EQ(ReadFile(folder + "precious"), "kept");
    EXPECT_FALSE(QFileInfo(options.ErrorLogPath).isSymLink());
    EXPECT_EQ(ReadFile(options.ErrorLogPath), planted);

    // Nor is one read through a link, nor waited on as a pipe.
    WriteFile(folder + "private", "Unexpected Error in a file of the user's own");
    QFile::remove(options.ErrorLogPath);
    const std::function<void()> plants[] = {
        [&] { QFile::link(folder + "private", options.Path); },
        [&] { ASSERT_EQ(mkfifo(QFile::encodeName(options.Path).constData(), 0666), 0); }};
    for (const auto& plant : plants) {
        QFile::remove(options.Path);
        plant();
        ProgramLog(options, clock).WriteLog("Entry");
        EXPECT_FALSE(QFile::exists(options.ErrorLogPath));
    }
}
