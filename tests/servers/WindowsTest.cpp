// What the user sees of a server that refuses a login, or that stops.

#include "main/albums/MainMenu.h"
#include "main/startup/OpenCatalogue.h"
#include "support/FormTest.h"

class ServerWindows : public FormTest {
protected:
    void SetUp() override { ASSERT_TRUE(serverCatalogue) << "ctest starts the server for these tests"; }
};

TEST_F(ServerWindows, OnlyTheLoginThatWorksIsStoredAndItsPasswordIsNeverSeen)
{
    const DatabaseLocation& location = serverCatalogue->Location();
    const QString wrong = "not-" + location.Password;
    control.Db().Execute("UPDATE DataProviders SET IsSupported = TRUE");
    catalogue.LoadSettings(control.Settings);
    WhenShown("frmDatabase", [&](Form& dialog) {
        Choose(dialog, "cboDataProvider", "MySQL or MariaDB");
        Enter(dialog, "txtDataSource",
              QStringList{location.DataSource, location.Server, location.UserID, wrong}.join('\n'));
        dialogs.Expect("Access denied");
        Trigger(dialog, "cmdBuildConnection");
        EXPECT_EQ(control.Db().QueryValue("SELECT dbConnect FROM INIFile").Text(), "");

        Enter(dialog, "txtPassword", location.Password);
        Trigger(dialog, "cmdBuildConnection");
    });
    AppForm owner(app);
    lifetime.Guard("MAIN", {}, [&] { rtnOpenNetworkDatabase(owner); });

    EXPECT_EQ(catalogue.LocationCaption + ' ' + catalogue.Location,
              "Using Network Database " + location.Server);
    ControlDatabase nextStart;
    nextStart.Open(folder + "Platterbooks.cfg");
    EXPECT_EQ(nextStart.Settings.dbConnect, serverCatalogue->ConnectionString());
    EXPECT_FALSE(ReadFile(folder + "Platterbooks.cfg").contains(location.Password.toUtf8()));
    EXPECT_FALSE(Contains(LogText() + dialogs.Shown.first().Text, location.Password));
}

TEST_F(ServerWindows, TheTablesWithoutTheProgramsRowAreNoCatalogue)
{
    Db().Execute("UPDATE INIFile SET ProgramName = 'Another'");
    AppForm owner(app);
    dialogs.Expect(serverCatalogue->Location().DataSource + "' cannot be used as the catalogue");
    EXPECT_FALSE(OpenDatabaseConnection(owner, serverCatalogue->ConnectionString()));
}

TEST_F(ServerWindows, ASaveThatTheServerMissedWorksOnceItIsBack)
{
    const OwnServer server(folder + "server");
    const ServerCatalogue own(server.Link);
    catalogue.OpenDatabaseConnection(own.ConnectionString());
    AddAlbum("1", "Saved", "Artist", {{"#Disks", 1}});
    MainMenu window(app);
    window.Show();
    Trigger(window, "modify");
    Enter(window, "txtTitle", "Missed");

    server.Kill();
    // Those that leave the edit ask first, and keep it.
    for (const QString& command : QStringList{"save", "cancel", "mnuDVDs", "mnuView_2", "mnuCreateTape"}) {
        if (command != "save" && command != "mnuDVDs")
            dialogs.Expect("abandon", Answer::Yes);
        dialogs.Expect("The catalogue's server cannot be reached");
        Trigger(window, command);
        EXPECT_TRUE(window.DataChanged()) << command;
    }

    server.Start();
    EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Saved"});
    Db().Execute("SET SESSION TRANSACTION READ ONLY");
    dialogs.Expect("The catalogue is read-only");
    Trigger(window, "save");

    Db().Execute("SET SESSION TRANSACTION READ WRITE");
    dialogs.Expect("'My CD'");
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Missed"});
}
