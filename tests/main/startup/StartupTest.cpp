#include "main/startup/Startup.h"
#include "main/database/ConnectionStrings.h"
#include "main/forms/AppForm.h"
#include "platform/data/FileDatabase.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

// Start-up on the fixture's program folder; `control` is a second view of the same settings.
class StartupTest : public FormTest {
protected:
    void Start() { startup.Main(folder + "Platterbooks"); }

    static Form* MainWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "MainMenu" && window->isVisible())
                return static_cast<Form*>(window);
        }
        return nullptr;
    }

    QString StoredConnection() { return control.Db().QueryValue("SELECT dbConnect FROM INIFile").Text(); }

    void StoreConnection(const QString& file)
    {
        control.Settings.dbConnect = rtnBuildConnectString({Provider::Jet40, file});
        control.rtnSaveINIData(SettingsGroup::Connection);
    }

    const QString tryAgain = "\nRespond 'OK' to try again, or 'CANCEL' to exit program";
    Startup startup{host};
};

TEST_F(StartupTest, AFirstStartAsksNothing)
{
    QDir(folder + "Graphics").removeRecursively();
    Start();
    ASSERT_TRUE(MainWindow());
    EXPECT_EQ(Text(*MainWindow(), "lblDatabase_0"), "Using Local Database");
    EXPECT_EQ(Text(*MainWindow(), "lblDatabase_1"), folder + "PlatterbooksDB.mdb");
    EXPECT_EQ(ParseDBConnect(StoredConnection(), "Data Source="), folder + "PlatterbooksDB.mdb");
    EXPECT_TRUE(Contains(LogText(), "Graphics Directory Does Not Exist"));
    EXPECT_TRUE(QDir(folder + "Graphics").exists());

    const QPointer first = MainWindow();
    Find<QAction>(*first, "mnuReturn").setVisible(true);
    Trigger(*first, "mnuReturn");
    QCoreApplication::processEvents();
    EXPECT_TRUE(!first && MainWindow());
}

TEST_F(StartupTest, AMainWindowThatCannotReadTheCatalogueOffersToEndTheRun)
{
    Start();
    ASSERT_TRUE(MainWindow());
    Catalogue& catalogue = static_cast<AppForm*>(MainWindow())->App().Catalogue;
    constexpr auto Wait = 400ms;
    catalogue.OpenDatabaseConnection(catalogue.ConnectionString, Wait);
    const auto other = OpenConnection(catalogue.ConnectionString);
    other->Execute("PRAGMA cache_size = 1");
    std::optional<Transaction> writing(std::in_place, *other);
    other->Insert("Platterbook", {{"CDNumber", "1"}, {"Title", QString(100'000, 'x')}});

    const QString cannotRead = "cannot show its main window until it can read the catalogue";
    const QString locked = "The catalogue is locked by another user";
    // Each try waits once for the lock, however many lists the window reads; the second Retry finds the
    // lock gone.
    QElapsedTimer sinceTry;
    std::vector<std::chrono::milliseconds> waits;
    int tries = 0;
    dialogs.Otherwise = [&](const FakeDialogs::ShownBox& box) {
        if (Contains(box.Text, locked)) {
            waits.emplace_back(sinceTry.elapsed());
            return Answer::Ok;
        }
        EXPECT_TRUE(Contains(box.Text, cannotRead)) << box.Text;
        if (++tries == 2)
            writing.reset();
        sinceTry.start();
        return Answer::Retry;
    };
    Find<QAction>(*MainWindow(), "mnuReturn").setVisible(true);
    sinceTry.start();
    Trigger(*MainWindow(), "mnuReturn");
    QCoreApplication::processEvents();
    dialogs.Otherwise = {};
    ASSERT_TRUE(MainWindow());
    EXPECT_FALSE(lifetime.HasEnded());
    ASSERT_EQ(waits.size(), 2u);
    for (const auto wait : waits)
        EXPECT_LT(wait, 2 * Wait);

    writing.emplace(*other);
    other->Insert("Platterbook", {{"CDNumber", "2"}, {"Title", QString(100'000, 'y')}});
    dialogs.Expect(locked);
    dialogs.Expect(cannotRead, Answer::Cancel);
    Find<QAction>(*MainWindow(), "mnuReturn").setVisible(true);
    Trigger(*MainWindow(), "mnuReturn");
    QCoreApplication::processEvents();
    EXPECT_TRUE(lifetime.HasEnded());
}

TEST_F(StartupTest, ACatalogueThatDoesNotOpenLeadsToTheDialogAndOnlyAWorkingOneIsStored)
{
    StoreConnection(folder + "gone.mdb");
    const QString stored = StoredConnection();
    WriteFile(folder + "empty.mdb", {});
    CreateFileDatabase(folder + "locked.mdb", "CREATE TABLE T (K)", "right");
    dialogs.Expect("Could not find file '" + folder + "gone.mdb'." + tryAgain);
    dialogs.Expect("Network Database is not available");
    WhenShown("frmDatabase", [&](Form& dialog) {
        EXPECT_FALSE(Find(dialog, "cboDataProvider").isVisible());
        EXPECT_EQ(Find<QLineEdit>(dialog, "txtPassword").echoMode(), QLineEdit::Password);
        const std::pair<QString, QString> attempts[] = {
            {"", "You must enter a Datasource"},
            {folder + "empty.mdb", "Unrecognized database format"},
            {folder + "locked.mdb", "Not a valid password."}};
        Enter(dialog, "txtPassword", "hunter2");
        for (const auto& [source, message] : attempts) {
            Enter(dialog, "txtDataSource", source);
            dialogs.Expect(message);
            Trigger(dialog, "cmdBuildConnection");
        }
        dialogs.Expect("gone.mdb");
        dialogs.Expect("You must specify a valid database location");
        dialog.close();
        EXPECT_EQ(StoredConnection(), stored);

        dialogs.ExpectInput(folder + "PlatterbooksDB.mdb");
        Trigger(dialog, "cmdBrowse");
        Trigger(dialog, "cmdBuildConnection");
    });
    Start();

    EXPECT_TRUE(MainWindow());
    EXPECT_FALSE(QFile::exists(folder + "gone.mdb"));
    EXPECT_TRUE(Contains(StoredConnection(), "PlatterbooksDB.mdb"));
    EXPECT_FALSE(Contains(StoredConnection() + LogText(), "hunter2"));
}

TEST_F(StartupTest, TheDialogHasHelpAndStoresATypedNameAsAFullPath)
{
    WriteFile(folder + "Platterbooks.chm", {});
    StoreConnection(folder + "gone.mdb");
    dialogs.Expect("gone.mdb");
    dialogs.Expect("Network Database is not available");
    const auto back = qScopeGuard([before = QDir::currentPath()] { QDir::setCurrent(before); });
    QDir::setCurrent(folder + "Graphics");
    WhenShown("frmDatabase", [&](Form& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_F1);
        Enter(dialog, "txtDataSource", "../platterbooksdb.mdb");
        Trigger(dialog, "cmdBuildConnection");
    });
    Start();
    EXPECT_EQ(shell.Opened, QStringList{folder + "Platterbooks.chm"});
    EXPECT_EQ(ParseDBConnect(StoredConnection(), "Data Source="), folder + "PlatterbooksDB.mdb");
}

TEST_F(StartupTest, WithSeveralProvidersTheDialogComesFirstAndGivingUpIsAFailure)
{
    control.Db().Execute("UPDATE DataProviders SET IsSupported = TRUE");
    control.Db().Execute("INSERT INTO DataProviders VALUES (9, 'Unknown', '', TRUE)");
    WhenShown("frmDatabase", [&](Form& dialog) {
        dialogs.Expect("You must select a Provider Name");
        Trigger(dialog, "cmdBuildConnection");
        Choose(dialog, "cboDataProvider", "Oracle");
        EXPECT_FALSE(Find(dialog, "txtDataSource").isVisible());
        Enter(dialog, "txtServer", "host");
        Choose(dialog, "cboDataProvider", "SQL Server");
        dialogs.Expect("You must enter a SQL Server Name");
        Trigger(dialog, "cmdBuildConnection");
        dialogs.Expect("The selected Database Type is not currently supported");
        Choose(dialog, "cboDataProvider", "Unknown");

        dialogs.Expect("You have not selected a database location", Answer::Cancel);
        dialogs.Expect("Program terminated by user");
        Trigger(dialog, "cmdReturn");
    });
    Start();
    EXPECT_FALSE(MainWindow());
    EXPECT_EQ(lifetime.ExitCode(), EXIT_FAILURE);
}

TEST_F(StartupTest, WithoutItsOwnFactsTheProgramEndsSilently)
{
    testing::internal::CaptureStderr();
    startup.Main(folder + "Missing");
    EXPECT_TRUE(Contains(QString::fromStdString(testing::internal::GetCapturedStderr()),
                         "InitAppInfo: File not found"));
    EXPECT_EQ(lifetime.ExitCode(), EXIT_FAILURE);
}

TEST_F(StartupTest, HelpIsOfferedOnlyWithAHelpFileAndTheLastOneFoundWins)
{
    WriteFile(folder + "Platterbooks.chm", {});
    WriteFile(folder + "helpfiles/PLATTERBOOKS.HLP", {});
    control.Db().Execute("UPDATE INIFile SET WebName = ''");
    Start();
    ASSERT_TRUE(MainWindow());
    EXPECT_FALSE(MainWindow()->MenuItem("mnuWeb1")->isVisible());
    Trigger(*MainWindow(), "mnuContents");
    EXPECT_EQ(shell.Opened, QStringList{folder + "helpfiles/PLATTERBOOKS.HLP"});
}
