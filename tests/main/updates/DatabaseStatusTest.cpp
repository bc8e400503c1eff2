#include "main/updates/DatabaseStatus.h"

#include "main/updates/frmLogoff.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "support/FormTest.h"

#include <QPushButton>

using namespace std::chrono_literals;

namespace {

class DatabaseStatusTest : public FormTest {
protected:
    DatabaseStatusTest()
    {
        facts.ProgramVersion = {3, 1, 3};
        WriteProgram(folder + "Quillmend", {});
        WriteProgram(share + "Platterbooks", {});
        WriteProgram(share + "Setup/Setup", {});
        Db().Execute("UPDATE INIFile SET QuillmendDir = ?", {share});
    }

    // Nothing when the check ended the run.
    std::optional<DatabaseStatus> Check(const QString& version, int userLevel = 0)
    {
        return Checked(version, [&](AppForm& owner) { return TestDatabaseStatus(owner, userLevel); });
    }

    // Whether the check of a catalogue beside the program let it be used.
    bool CheckBeside(const QString& version)
    {
        return Checked(version,
                       [](AppForm& owner) {
                           TestUnfinishedUpdate(owner);
                           return DatabaseStatus::Usable;
                       })
            .has_value();
    }

    std::optional<DatabaseStatus> Checked(const QString& version,
                                          const std::function<DatabaseStatus(AppForm&)>& check)
    {
        if (!version.isEmpty())
            Db().Execute("UPDATE INIFile SET Version = ?", {version});
        Lifetime run;
        run.SetFatalReport(
            [&](const Error& error, const QString&) { dialogs.MsgBox(error.Procedure(), {}, {}); });
        QObject::connect(&run, &Lifetime::ClosingFiles, [this] { hasClosedFiles = true; });
        const Host runHost{clock, dialogs, shell, registry, run};
        Context context{runHost, facts, log, control, catalogue};
        AppForm owner(context);
        std::optional<DatabaseStatus> status;
        run.Guard("Test", {}, [&] { status = check(owner); });
        EXPECT_NE(status.has_value(), run.HasEnded());
        exitCode = run.ExitCode();
        return status;
    }

    void ExpectLogoff(const QString& message)
    {
        WhenShown("frmLogoff", [message](Form& window) {
            EXPECT_TRUE(Contains(Text(window, "lblMessage"), message));
            const QWidget& label = Find(window, "lblMessage");
            EXPECT_GE(label.height(), label.heightForWidth(label.width())) << "the message is cut off";
            Trigger(window, "cmdLogoff");
        });
    }

    const QString share = MakeFolder("Releases");
    bool hasClosedFiles = false;
    int exitCode = 0;
};

TEST_F(DatabaseStatusTest, TheSameReleasePassesAndGetsAnUpdateFolderIfItNamesNone)
{
    EXPECT_EQ(Check("3.01.0003"), DatabaseStatus::Usable);
    EXPECT_FALSE(QFile::exists(folder + "Updates"));

    Db().Execute("UPDATE INIFile SET QuillmendDir = NULL");
    EXPECT_EQ(Check("3.1"), DatabaseStatus::Usable);
    EXPECT_TRUE(QFileInfo(folder + "Updates").isDir());
    EXPECT_TRUE(Contains(LogText(), "Creating Update Folder: " + folder + "Updates/"));
    EXPECT_FALSE(hasClosedFiles);
}

TEST_F(DatabaseStatusTest, ANewerRevisionIsCopiedAndANewerReleaseInstalled)
{
    const struct {
        QString Version, Question, Started;
    } cases[] = {{"3.01.0004", "will be updated", folder + "Quillmend"},
                 {"3.02.0000", "re-install", share + "Setup/Setup"},
                 {"10.00.0000", "re-install", share + "Setup/Setup"}};
    for (const auto& [version, question, started] : cases) {
        ExpectLogoff("A new version (V" + version + ")");
        dialogs.Expect(question, Answer::Yes);
        EXPECT_FALSE(Check(version));
        EXPECT_EQ(std::exchange(shell.Started, {}), QStringList{started});
    }
    ExpectLogoff("A new version");
    dialogs.Expect("re-install", Answer::No);
    EXPECT_FALSE(Check("4.00.0000"));
}

TEST_F(DatabaseStatusTest, AnUpdateThatWasCutShortIsDoneAgainAtTheNextStart)
{
    WriteFile(folder + "Platterbooks.dat", {});
    // Until its release can be reached, the program starts without a word.
    Db().Execute("UPDATE INIFile SET QuillmendDir = ?", {share + "gone"});
    EXPECT_EQ(Check("3.01.0003"), DatabaseStatus::Usable);
    EXPECT_EQ(shell.Started, QStringList());

    Db().Execute("UPDATE INIFile SET QuillmendDir = ?", {share});
    dialogs.Expect("will be updated");
    EXPECT_FALSE(Check("3.01.0003"));
    EXPECT_EQ(shell.Started, QStringList{folder + "Quillmend"});
    EXPECT_TRUE(Contains(ReadTextFile(folder + "Platterbooks.dat"), share + "Platterbooks"));
}

// Rows that the program saved in such a catalogue would never get the update's statements.
TEST_F(DatabaseStatusTest, ACatalogueBesideTheProgramIsRefusedOnceANewerUpdateHasChangedIt)
{
    const struct {
        QString Version, Applied, Newest;
    } cases[] = {{"3.01.0003", "3.01.0003", {}},
                 {"2.00.0000", "3.00.0009", {}},
                 {"3.01.0004", "3.01.0003", "3.01.0004"},
                 {"3.01.0003", "3.02.0000", "3.02.0000"},
                 {"3.01.0003", {}, {}}};
    for (const auto& [version, applied, newest] : cases) {
        SCOPED_TRACE((version + ", " + applied).toStdString());
        Db().Execute("DROP TABLE IF EXISTS AppliedUpdates");
        if (!applied.isEmpty()) {
            Db().Execute("CREATE TABLE AppliedUpdates (Version VARCHAR(10) NOT NULL PRIMARY KEY)");
            Db().Execute("INSERT INTO AppliedUpdates VALUES ('2.00.0000'), (?)", {applied});
        }
        if (!newest.isEmpty()) {
            dialogs.Expect("The update to version " + newest +
                           " did not finish: it has changed the catalogue, but Platterbooks is still "
                           "version 3.01.0003.\n\nRun the update package's Update again");
        }
        EXPECT_EQ(CheckBeside(version), newest.isEmpty());
    }
    // A catalogue without its settings row was changed by no update.
    Db().Execute("DELETE FROM INIFile");
    EXPECT_TRUE(CheckBeside("3.01.0003"));
    EXPECT_EQ(shell.Started, QStringList());
}

TEST_F(DatabaseStatusTest, AnOlderCatalogueLogsOffAtTheThirtiethTick)
{
    WhenShown("frmLogoff", [&](Form& window) {
        EXPECT_TRUE(hasClosedFiles);
        EXPECT_EQ(
            Text(window, "lblMessage"),
            "Maintenance is currently being performed on the Network Database.\n\nPlease try again later.  "
            "If you continue to experience problems, please contact Information Services.\n\n"
            "Platterbooks will terminate automatically in 30 seconds.");
        EXPECT_FALSE(Find(window, "cmdLocalDB").isVisible());
        int ticks = 0;
        for (auto& timer = Find<QTimer>(window, "Timer1"); timer.isActive() && ticks < 100; ++ticks)
            QMetaObject::invokeMethod(&timer, "timeout");
        EXPECT_EQ(ticks, 30);
    });
    EXPECT_FALSE(Check("2.09.0009"));

    WhenShown("frmLogoff", [](Form& window) { window.close(); });
    EXPECT_FALSE(Check("3.00.0009"));
    EXPECT_EQ(shell.Started, QStringList());
}

TEST_F(DatabaseStatusTest, WrongDataAccessComponentsLogOff)
{
    control.Settings.IsServerProduct = true;
    control.Settings.MDACVersion = "2.8";
    registry.SetRegistryValue(RegistryRoot::LocalMachine, R"(SOFTWARE\Microsoft\DataAccess)",
                              "FullInstallVer", "2.5");
    ExpectLogoff("MDAC Version '2.8' is required");
    EXPECT_FALSE(Check("3.01.0002"));
}

TEST_F(DatabaseStatusTest, AnAdministratorMayChooseAnotherDatabaseInstead)
{
    control.Close();
    WhenShown("frmLogoff", [](Form& window) { Trigger(window, "cmdLocalDB"); });
    EXPECT_EQ(Check("4.00.0000", frmLogoff::AdministratorLevel), DatabaseStatus::ChooseAnother);
    EXPECT_NO_THROW(control.Db());
}

TEST_F(DatabaseStatusTest, AFailureIsExplainedOrReportedAndEndsTheRun)
{
    Db().Execute("UPDATE INIFile SET QuillmendDir = ''");
    facts.ProgramFolder += "gone/";
    dialogs.Expect("Database currently in use by someone else.");
    EXPECT_FALSE(Check("3.01.0003"));

    Db().Execute("DELETE FROM INIFile");
    dialogs.Expect("TestDatabaseStatus");
    EXPECT_FALSE(Check("3.01.0003"));
}

// Held by another copy from the moment that the catalogue has opened, it costs each check one wait.
TEST_F(DatabaseStatusTest, ALockedCatalogueIsExplainedByEitherCheck)
{
    Db().Execute("UPDATE INIFile SET Version = '3.01.0003'");
    catalogue.OpenDatabaseConnection(QString(catalogue.ConnectionString), 50ms);
    // On a file, the other copy is writing more than its cache holds.
    const auto other = OpenConnection(catalogue.ConnectionString);
    std::optional<Transaction> writing;
    if (serverCatalogue) {
        other->Execute("LOCK TABLES INIFile WRITE");
    } else {
        other->Execute("PRAGMA cache_size = 1");
        writing.emplace(*other);
        other->Insert("[LP's]", {{"LPNumber", "L1"}, {"Title", QString(100'000, 'x')}});
    }
    for (const bool isBeside : {true, false}) {
        dialogs.Expect("Database currently in use by someone else.  Please try again later.");
        EXPECT_FALSE(isBeside ? CheckBeside({}) : Check({}).has_value());
        EXPECT_EQ(exitCode, EXIT_FAILURE);
    }
}

} // namespace
