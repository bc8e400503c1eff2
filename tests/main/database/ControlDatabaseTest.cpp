#include "main/database/Installation.h"
#include "support/DatabaseTest.h"

class ControlDatabaseTest : public DatabaseTest {
protected:
    INIData Reloaded() const
    {
        ControlDatabase again;
        again.Open(path);
        return again.Settings;
    }

    const QString path = folder + "Platterbooks.cfg";
};

TEST_F(ControlDatabaseTest, ItsPasswordIsCheckedAndNoPasswordLiesInTheFile)
{
    EXPECT_EQ(ErrorOf([&] { ControlDatabase().Open(path, "other"); }), ErrorNumber::WrongPassword);

    // Each provider names its password in its own way.
    const DatabaseLocation catalogues[] = {
        {Provider::MySql, "db", "s3cr;t}", "host", "me"},
        {Provider::Oracle, "", "s3cr;t}", "host/music", "me"},
        {Provider::SqlServer, "db", "s3cr;t}", "host", "me"},
        {Provider::Jet40, folder + "shared.mdb", "s3cr;t}"},
    };
    for (const DatabaseLocation& catalogue : catalogues) {
        control.Settings.dbConnect = rtnBuildConnectString(catalogue, "MySQL");
        control.rtnSaveINIData(SettingsGroup::Connection);
        EXPECT_EQ(Reloaded().dbConnect, control.Settings.dbConnect);
        EXPECT_FALSE(ReadFile(path).contains("s3cr")) << control.Settings.dbConnect;
    }
    EXPECT_FALSE(ReadFile(path).contains(ControlDatabasePassword().toUtf8()));
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(ControlDatabaseTest, ASaveWritesOnlyItsGroup)
{
    control.Db().Execute("INSERT INTO INIFile SELECT * FROM INIFile"); // of which only the first row counts
    control.Settings.Opt1 = false;
    control.Settings.Opt3 = true;
    control.rtnSaveINIData(SettingsGroup::Option, 3);
    control.rtnSaveINIData(SettingsGroup::Option, 4);
    EXPECT_TRUE(Reloaded().Opt1);
    EXPECT_TRUE(Reloaded().Opt3);
}

TEST_F(ControlDatabaseTest, OnlyTheNewerColumnsMayBeMissing)
{
    control.Db().Execute("ALTER TABLE INIFile DROP COLUMN IsServerProduct");
    EXPECT_EQ(Reloaded().Interval, 30);
    control.Db().Execute("ALTER TABLE INIFile DROP COLUMN Website");
    EXPECT_EQ(ErrorOf([&] { Reloaded(); }), ErrorNumber::ItemNotFound);
    control.Db().Execute("DELETE FROM INIFile");
    EXPECT_EQ(ErrorOf([&] { Reloaded(); }), ErrorNumber::NoCurrentRecord);
}

TEST_F(ControlDatabaseTest, TheOlderTableIsPreferredAndHoldsScrambledValuesByPosition)
{
    control.Db().Execute("CREATE TABLE INI (a, b, c, d, e, f, g, h, i, j, k, l, m, n, o)");
    control.Db().Execute("INSERT INTO INI DEFAULT VALUES");
    control.Open(path);
    control.Settings.LastDate = QDate(2026, 2, 3);
    control.Settings.Opt3 = true;
    control.rtnSaveINIData(SettingsGroup::UpdateCheck);
    control.rtnSaveINIData(SettingsGroup::Option, 3);

    EXPECT_EQ(control.Db().QueryValue("SELECT n FROM INI").Text(), "cccf");
    const INIData settings = Reloaded();
    EXPECT_EQ(settings.LastDate, QDate(2026, 2, 3));
    EXPECT_TRUE(settings.Opt3);
    EXPECT_EQ(settings.WebName, "");
}

TEST_F(ControlDatabaseTest, TheInstallersRecordIsTakenOverAndOlderOnesRemoved)
{
    const auto machine = RegistryRoot::LocalMachine;
    for (const QString& version : QStringList{"3.00.0001", "3.00.0002", facts.ProgramVersion.Text()})
        registry.SetRegistryValue(machine, "SOFTWARE\\Fennick\\Platterbooks\\" + version, "User Name",
                                  version);
    SetUserInfo(control, registry, facts);
    EXPECT_EQ(Reloaded().User, facts.ProgramVersion.Text());
    EXPECT_EQ(registry.Subkeys(machine, facts.ProgramKey()), QStringList{facts.ProgramVersion.Text()});

    ProgramFacts updated = facts;
    ++updated.ProgramVersion.Revision;
    SetUserInfo(control, registry, updated);
    EXPECT_EQ(Reloaded().User, facts.ProgramVersion.Text()) << "an update must not cost the registered name";
}

TEST_F(ControlDatabaseTest, OnlyTheNetworkEditionNeedsItsDataAccessVersion)
{
    INIData settings{.MDACVersion = "2.5", .IsServerProduct = true};
    const auto check = [&](const QString& installed) {
        registry.SetRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\DataAccess",
                                  "FullInstallVer", installed);
        return ValidateMDACVersion(settings, registry, log);
    };
    EXPECT_EQ(ValidateMDACVersion(settings, registry, log), "");
    EXPECT_EQ(check("2.50.4403.12"), "");
    EXPECT_TRUE(Contains(check("2.70"),
                         "MDAC Version '2.5' is required for this application but MDAC Version '2.70'"));
    settings.IsServerProduct = false;
    EXPECT_EQ(check("2.70"), "");
}
