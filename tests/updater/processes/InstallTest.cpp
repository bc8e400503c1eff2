// scripts/install and scripts/run on a folder that holds an installation already.

#include "common/BuildSettings.h"
#include "main/database/Catalogue.h"
#include "platform/data/FileDatabase.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "support/Desktop.h"

namespace {

constexpr Version OlderVersion{BuildVersion.Major - 1};
constexpr Version NewerVersion{BuildVersion.Major, BuildVersion.Minor, BuildVersion.Revision + 1};

// An installation under a password of the user's own, whose catalogue has moved to a share.
class InstallTest : public DesktopTest {
protected:
    InstallTest()
    {
        environment.insert("PLATTERBOOKS_CONTROL_PASSWORD", "my own");
        Install(folder);
        QFile::rename(folder + DefaultCatalogueFile, shared);
        Control()->Execute("UPDATE INIFile SET dbConnect = ?",
                           {rtnBuildConnectString({Provider::Jet40, shared})});
    }

    std::unique_ptr<Connection> Control() const { return OpenFileDatabase(controlPath, "my own"); }
    std::unique_ptr<Connection> Catalogue() const { return OpenFileDatabase(shared, {}); }
    QString ControlRows(const QString& sql) { return Output("sqlite3", {controlPath, sql}); }

    // This build as it would be with these statements for its catalogue.
    QString BuildWith(const QStringList& statements)
    {
        const QString build = MakeFolder("build");
        for (const QString& part : QStringList{"src", "program"})
            QFile::link(BUILD_DIR "/" + part, build + part);
        QStringList arguments{build + "shipped"};
        for (const QString& database :
             QStringList{SOURCE_DIR "/data/catalogue/", SOURCE_DIR "/data/control/"}) {
            for (const QString& name : ListFiles(database, "*.sql"))
                arguments << database + name;
        }
        QString script = "DELETE FROM DatabaseUpdates;";
        for (qsizetype sequence = 0; sequence < statements.size(); ++sequence) {
            script += QString("INSERT INTO DatabaseUpdates VALUES (%1, %2, 1, '%3');")
                          .arg(BuildVersion.Text().replace('.', ','), QString::number(sequence),
                               statements[sequence]);
        }
        WriteFile(build + "control/updates.sql", script.toUtf8());
        Output(BUILD_DIR "/data/prepare-folder", arguments << build + "control/updates.sql");
        return build;
    }

    int InstallFrom(const QString& build)
    {
        QProcess& installer = Start(SOURCE_DIR "/scripts/install", {"--from", build, folder});
        const int exitCode = ExitCode(installer);
        said = QString::fromUtf8(installer.readAllStandardOutput() + installer.readAllStandardError());
        return exitCode;
    }

    const QString shared = MakeFolder("the share") + "Shared.mdb";
    const QString controlPath = folder + "Platterbooks.cfg";
    const QString program = folder + "Platterbooks";
    QString said;
};

TEST_F(InstallTest, InstallingAgainRenewsWhatIsShippedAndKeepsWhatIsTheUsers)
{
    // An update package brings the maker's addresses and providers as well.
    const QString shippedRows = "SELECT * FROM FormFieldsDisabled; SELECT * FROM Reports; "
                                "SELECT Website, WebName, TechSupportEmail, MDACVersion, IsServerProduct "
                                "FROM INIFile; SELECT ID, Description, ProviderName FROM DataProviders";
    const QString usersRows =
        "SELECT User, Company, Version, ProviderIndex, dbConnect, Opt0, Opt1, Opt2, Opt3, "
        "Interval, LastDate, UOpt0, UOpt1, UOpt2, UOpt3, UField0, UField1, UField2, "
        "UField3 FROM INIFile; SELECT ID, IsSupported FROM DataProviders";
    const QString shipped = ControlRows(shippedRows);
    ControlRows(
        "DELETE FROM Reports; UPDATE FormFieldsDisabled SET FieldSize = 1;"
        "UPDATE DataProviders SET ProviderName = 'My driver', IsSupported = 1 WHERE ID = 3;"
        "UPDATE INIFile SET User = 'Zoë', Opt3 = 1, Interval = 7, LastDate = '2026-01-02', Website = 'a', "
        "WebName = 'b', TechSupportEmail = 'c', MDACVersion = 'd', IsServerProduct = 1, "
        "UOpt0 = 1, UOpt1 = 0, UOpt2 = 1, UOpt3 = 0, UField1 = 'e'");
    const QString users = ControlRows(usersRows);
    const QByteArray catalogue = ReadFile(shared);

    Install(folder);
    EXPECT_EQ(ControlRows(shippedRows), shipped);
    EXPECT_EQ(ControlRows(usersRows), users);
    EXPECT_TRUE(ReadFile(shared) == catalogue);
    EXPECT_EQ(QFileInfo(program).lastModified(), QFileInfo(BUILD_DIR "/program/Platterbooks").lastModified());
}

TEST_F(InstallTest, AnOlderInstallationOrCatalogueIsBroughtUpToDateOrNothingChanges)
{
    const QString build = BuildWith({"INSERT INTO Shelves VALUES (1)"});
    const QString key = InitAppInfo(program, {}).ProgramKey() + '\\';
    desktopRegistry.DeleteKey(RegistryRoot::LocalMachine, key);
    desktopRegistry.SetRegistryValue(RegistryRoot::LocalMachine, key + OlderVersion.Text(), "User Name",
                                     "Zoë");
    Control()->Execute("UPDATE INIFile SET Version = ?", {OlderVersion.Text()});
    Catalogue()->Execute("DELETE FROM AppliedUpdates");
    WriteProgram(program, "old program");

    EXPECT_EQ(InstallFrom(build), 1);
    EXPECT_TRUE(Contains(said, "no such table: Shelves"));
    EXPECT_TRUE(ReadFile(program) == "old program");

    Catalogue()->Execute("CREATE TABLE Shelves (Number)");
    Catalogue()->Execute("UPDATE INIFile SET Version = ?", {OlderVersion.Text()});
    const QByteArray backup = ReadFile(shared);
    for (const bool isRestored : {false, false, true}) {
        if (isRestored)
            WriteFile(shared, backup);
        EXPECT_EQ(InstallFrom(build), 0) << said;
        EXPECT_EQ(Catalogue()->QueryValue("SELECT COUNT(*) FROM Shelves").Int(), 1);
    }
    EXPECT_EQ(ProgramFileVersion(program), BuildVersion);
    EXPECT_EQ(Control()->QueryValue("SELECT Version FROM INIFile").Text(), BuildVersion.Text());
    const auto recorded = [&](const QString& name) {
        return desktopRegistry.GetRegistryValue(RegistryRoot::LocalMachine, key + BuildVersion.Text(), name);
    };
    EXPECT_EQ(recorded("User Name"), "Zoë");
    EXPECT_EQ(recorded("Installation Source"), build);
}

TEST_F(InstallTest, ACatalogueMadeAtTheNewVersionNeedsNoneOfItsStatements)
{
    const QString build = BuildWith({"CREATE TABLE CDStore (ID)"});
    CopyFileOver(build + "shipped/" + DefaultCatalogueFile, shared);
    Control()->Execute("UPDATE INIFile SET Version = ?", {OlderVersion.Text()});
    EXPECT_EQ(InstallFrom(build), 0) << said;
}

TEST_F(InstallTest, ANewerInstallationIsLeftAlone)
{
    // Either may say so alone: the settings may have come from a backup.
    const std::pair<Version, QByteArray> cases[] = {
        {NewerVersion, "a program"}, {BuildVersion, "ProductVersion=" + NewerVersion.Text().toUtf8()}};
    for (const auto& [stored, contents] : cases) {
        Control()->Execute("UPDATE INIFile SET Version = ?", {stored.Text()});
        WriteProgram(program, contents);
        EXPECT_EQ(InstallFrom(BUILD_DIR), 0);
        EXPECT_TRUE(Contains(said, NewerVersion.Text() + " in " + folder + " is newer"));
        EXPECT_TRUE(ReadFile(program) == contents);
    }
    QFile::remove(controlPath);
    EXPECT_EQ(InstallFrom(BUILD_DIR), 0);
    EXPECT_TRUE(Contains(said, "is newer"));
}

TEST_F(InstallTest, UnderARunningProgramNothingIsInstalledAndRunBringsItForward)
{
    const QString mainWindow = "Platterbooks - Platterbook";
    Start(program);
    ASSERT_TRUE(InFront(mainWindow));
    Output("xdotool", {"getactivewindow", "windowminimize", "--sync"});
    Control()->Execute("DELETE FROM Reports");

    // The real script, with this build in place of a new one and this folder as the user's.
    const QString scripts = MakeFolder("scripts");
    CopyFileOver(SOURCE_DIR "/scripts/run", scripts + "run");
    WriteProgram(scripts + "install",
                 "#!/bin/sh\nexec '" SOURCE_DIR "/scripts/install' --from '" BUILD_DIR "' \"$1\"\n");
    QFile::link(folder, MakeFolder("home/.local/share") + "Platterbooks");

    EXPECT_EQ(InstallFrom(BUILD_DIR), 75);
    EXPECT_EQ(ExitCode(Start(scripts + "run")), 0);
    EXPECT_TRUE(InFront(mainWindow));
    EXPECT_EQ(ControlRows("SELECT COUNT(*) FROM Reports"), "0\n");
}

} // namespace
