// Updates from end to end, with the installed programs as real processes.

#include "common/BuildSettings.h"
#include "main/database/Catalogue.h"
#include "main/updates/UpdateCheck.h"
#include "platform/data/FileDatabase.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "support/Desktop.h"
#include "support/HttpServer.h"
#include "updater/DatabaseWork.h"
#include "updater/Updater.h"

#include <QThread>

#include <random>

namespace {

constexpr char MainTitle[] = "Platterbooks - Platterbook";
// A program or a library runs all the same with these bytes behind its end.
constexpr char NewMark[] = "the next version";
constexpr Version NextVersion{BuildVersion.Major, BuildVersion.Minor, BuildVersion.Revision + 1};

// An installation whose catalogue holds one album.
class WholeUpdateTest : public DesktopTest {
protected:
    WholeUpdateTest()
    {
        Install(folder);
        Catalogue()->Insert(
            "Platterbook",
            {{"CDNumber", "1"}, {"Title", "Harbour Lights"}, {"Artist/Composer", "The Tin Gulls"}});
        for (const QString& name : binaries)
            original[name] = ReadFile(folder + name);
    }

    std::unique_ptr<Connection> Catalogue() const { return OpenFileDatabase(cataloguePath, {}); }
    std::unique_ptr<Connection> Control() const
    {
        return OpenFileDatabase(controlPath, ShippedControlPassword);
    }
    QByteArray Next(const QString& name) const { return original[name] + NewMark; }

    // Each of them has to be whole, old or new.
    int CountNewBinaries() const
    {
        int count = 0;
        for (const QString& name : binaries) {
            const QByteArray installed = ReadFile(folder + name);
            EXPECT_TRUE(installed == original[name] || installed == Next(name)) << name;
            count += installed.endsWith(NewMark);
        }
        return count;
    }

    void ExpectWorkingInstallation()
    {
        QProcess& program = Start(folder + "Platterbooks");
        EXPECT_TRUE(InFront(MainTitle));
        program.kill();
        program.waitForFinished();
        EXPECT_EQ(Catalogue()->QueryValue("PRAGMA integrity_check").Text(), "ok");
        EXPECT_EQ(Control()->QueryValue("PRAGMA integrity_check").Text(), "ok");
        EXPECT_EQ(Catalogue()->QueryValue("SELECT Title FROM Platterbook").Text(), "Harbour Lights");
    }

    void Press(const QString& keys, const QString& title)
    {
        EXPECT_TRUE(InFront(title));
        Keys(keys);
    }

    const QStringList binaries{"Platterbooks", "Quillmend", "libQuenmoss.so", "libTunescribe.so"};
    QMap<QString, QByteArray> original;
    const QString controlPath = folder + "Platterbooks.cfg";
    QString cataloguePath = folder + DefaultCatalogueFile;
};

class SharedCatalogueTest : public WholeUpdateTest {
protected:
    SharedCatalogueTest()
    {
        QFile::copy(std::exchange(cataloguePath, share + "Shared.mdb"), share + "Shared.mdb");
        QFile::copy(controlPath, release + "Platterbooks.cfg");
        Control()->Execute("UPDATE INIFile SET dbConnect = ?",
                           {rtnBuildConnectString({Provider::Jet40, cataloguePath})});
        for (const QString& name : binaries)
            WriteProgram(release + name, Next(name));
    }

    void SetCatalogueVersion(Version version) const
    {
        Catalogue()->Execute("UPDATE INIFile SET Version = ?, QuillmendDir = ?", {version.Text(), release});
    }

    const QString share = MakeFolder("share");
    const QString release = MakeFolder("share/Release, new");
};

TEST_F(SharedCatalogueTest, ANewerOneLeadsThroughQuillmendToAReplacedProgram)
{
    SetCatalogueVersion(NextVersion);
    QProcess& program = Start(folder + "Platterbooks");
    Press("Return", "Logoff Warning");
    Press("Return", "Platterbooks - Initialization");
    EXPECT_EQ(ExitCode(program), 0);
    ASSERT_TRUE(Logs(folder + "Quillmend.log", "Application update was successful!"));
    Press("Return", UpdaterTitle);

    EXPECT_EQ(CountNewBinaries(), binaries.size());
    EXPECT_FALSE(QFile::exists(folder + "Platterbooks.dat"));
    EXPECT_TRUE(Contains(GetUserInfo(controlPath).dbConnect, cataloguePath));
    // The marked program still calls itself by this build's version.
    SetCatalogueVersion(BuildVersion);
    ExpectWorkingInstallation();
}

TEST_F(SharedCatalogueTest, AnOlderOneLogsOffButNotWhenItLiesBesideTheProgram)
{
    SetCatalogueVersion({BuildVersion.Major - 1});
    QProcess& program = Start(folder + "Platterbooks");
    Press("Return", "Logoff Warning");
    EXPECT_EQ(ExitCode(program), 0);
    EXPECT_EQ(CountNewBinaries(), 0);
    EXPECT_FALSE(QFile::exists(folder + "Platterbooks.dat"));

    CopyFileOver(cataloguePath, folder + DefaultCatalogueFile);
    Control()->Execute("UPDATE INIFile SET dbConnect = ''");
    ExpectWorkingInstallation();
}

class PackageTest : public WholeUpdateTest {
protected:
    static constexpr int ShelfCount = 100'000;

    PackageTest() { WriteProgram(package + "Update", original["Quillmend"]); }

    void MakePackage(Version version = NextVersion, Version oldest = {}) const
    {
        QString text = "<ProgramName>\nPlatterbooks\n<NewVersion>\n" + version.Text() +
                       "\n<MinOldVersion>\n" + oldest.Text() + "\n<FileCopyList>\nPlatterbooks.CF_\n";
        for (const QString& name : binaries) {
            const QString entry = name.endsWith(".so") ? name : QString(name + ".EX_");
            WriteFile(package + entry, Next(name));
            text += entry + '\n';
        }
        WriteFile(package + "Update.dat", text.toUtf8());
        WriteFile(package + "Platterbooks.CF_", shippedControl);
        Ship(1, "CREATE TABLE Shelves (Number INTEGER)");
        Ship(2, QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO Shelves SELECT i FROM n")
                    .arg(ShelfCount));
    }

    void Ship(int sequence, const QString& statement) const
    {
        OpenFileDatabase(package + "Platterbooks.CF_", ShippedControlPassword)
            ->Execute("INSERT INTO DatabaseUpdates VALUES (?, ?, ?, ?, 1, ?)",
                      {NextVersion.Major, NextVersion.Minor, NextVersion.Revision, sequence, statement});
    }

    // Answers each box with Escape, and returns the exit code.
    int RunPackage()
    {
        QProcess& updater = Start(package + "Update");
        EXPECT_TRUE(InFront(UpdaterTitle));
        Eventually([&] {
            Keys("Escape");
            return updater.state() == QProcess::NotRunning;
        });
        return ExitCode(updater);
    }

    // Nothing while there is no such table.
    std::optional<int> Shelves() const
    {
        const auto catalogue = Catalogue();
        if (catalogue->Select("sqlite_master", {{"name", "Shelves"}}).empty())
            return std::nullopt;
        return catalogue->QueryValue("SELECT COUNT(*) FROM Shelves").Int();
    }

    Version StoredVersion() const { return Version::Parse(GetUserInfo(controlPath).Version); }

    void ExpectUpdated() const
    {
        EXPECT_EQ(CountNewBinaries(), binaries.size());
        EXPECT_EQ(Shelves(), ShelfCount);
        EXPECT_EQ(StoredVersion(), NextVersion);
        EXPECT_EQ(ListFiles(folder, ".*"), QStringList{".platterbooks.lock"});
        // The marked program still calls itself by this build's version.
        Catalogue()->Execute("DELETE FROM AppliedUpdates WHERE Version = ?", {NextVersion.Text()});
    }

    // The old program meets a catalogue that the update has changed.
    void ExpectUnfinishedUpdate()
    {
        QProcess& program = Start(folder + "Platterbooks");
        Press("Return", "Platterbooks - Initialization");
        EXPECT_EQ(ExitCode(program), 1);
        EXPECT_TRUE(Logs(folder + "Platterbooks.log", "did not finish"));
    }

    const QString package = MakeFolder("package");
    const QString packageLog = package + "Update.log";
    const QByteArray shippedControl = ReadFile(controlPath);
};

TEST_F(PackageTest, WhatIsRefusedOrFailsLeavesTheInstallationWorkingAndAGoodPackageUpdatesIt)
{
    const std::pair<std::function<void()>, QString> mishaps[] = {
        {[&] { MakePackage(BuildVersion); },
         "Version " + BuildVersion.Text() + " has already been installed."},
        {[&] { MakePackage({1}); }, "A newer version, " + BuildVersion.Text()},
        {[&] { MakePackage({99}, NextVersion); }, "or higher be installed first."},
        {[&] { MakePackage(), QFile::remove(package + "libTunescribe.so"); }, "Unable to locate"},
        {[&] { MakePackage(), Ship(3, "DELETE FROM Platterbook"), Ship(4, "DROP TABLE Absent"); },
         "Critical Error: no such table"},
    };
    for (const auto& [prepare, message] : mishaps) {
        SCOPED_TRACE(message.toStdString());
        prepare();
        EXPECT_EQ(RunPackage(), 1);
        EXPECT_TRUE(Logs(packageLog, message));
        EXPECT_EQ(CountNewBinaries(), 0);
        EXPECT_EQ(Shelves(), std::nullopt);
        EXPECT_EQ(StoredVersion(), BuildVersion);
        EXPECT_TRUE(QFile::exists(package + "Update.dat"));
        ExpectWorkingInstallation();
    }

    MakePackage();
    EXPECT_EQ(RunPackage(), 0);
    ExpectUpdated();
    EXPECT_EQ(ListFiles(package), QStringList({"Update", "Update.log"}));
    ExpectWorkingInstallation();
}

TEST_F(PackageTest, KilledAtAnyMomentItLeavesAWorkingInstallationAndCanBeRunAgain)
{
    // Each round kills it a random while after it has logged one of these.
    const QByteArrayList stages{"Copying from",     "Quillmend.EX_ to", "SetAllowZeroLength",
                                "Executing (Last)", "Executing (Last)", "' copied",
                                "INIFile Updated"};
    const QByteArray catalogue = ReadFile(cataloguePath);
    std::mt19937 random(8);
    for (const QByteArray& stage : stages) {
        SCOPED_TRACE(stage.toStdString());
        for (const QString& name : binaries)
            ReplaceFile(folder + name, original[name]);
        WriteFile(cataloguePath, catalogue);
        WriteFile(controlPath, shippedControl);
        MakePackage();
        QFile::remove(packageLog);

        QProcess& updater = Start(package + "Update");
        const QDeadlineTimer deadline(60'000);
        for (QFile log(packageLog); !(log.open(QIODevice::ReadOnly) && log.readAll().contains(stage));
             log.close()) {
            ASSERT_FALSE(deadline.hasExpired());
            QThread::usleep(100);
        }
        QThread::usleep(random() % (1U << (8 + random() % 9)));
        updater.kill();
        updater.waitForFinished();

        const int newBinaries = CountNewBinaries();
        EXPECT_EQ(Shelves().value_or(ShelfCount), ShelfCount);
        EXPECT_TRUE(newBinaries == 0 || Shelves()) << "a new program on the old structure";
        if (StoredVersion() != NextVersion) {
            if (Shelves())
                ExpectUnfinishedUpdate();
            else
                ExpectWorkingInstallation();
            EXPECT_EQ(RunPackage(), 0);
        }
        ExpectUpdated();
        ExpectWorkingInstallation();
    }
}

using UpdateSiteTest = WholeUpdateTest;

TEST_F(UpdateSiteTest, TheProgramMeetsEachKindOfAnswer)
{
    HttpServer site(HttpAnswer::Ok(BuildVersion.Text().toUtf8()));
    desktopRegistry.SaveSetting("Platterbooks", UpdatesSection, UpdateSiteSetting, site.Address());
    WriteProgram(tempFolder + "xdg-open", "#!/bin/sh\necho \"$1\" >> \"$TMPDIR/opened\"\n");
    environment.insert("PATH", tempFolder + ':' + environment.value("PATH"));
    Control()->Execute("UPDATE INIFile SET Opt3 = 1");
    const QString log = folder + "Platterbooks.log";

    // The automatic check comes first, and shows nothing.
    QProcess& program = Start(folder + "Platterbooks");
    ASSERT_TRUE(Logs(log, "Current Version already installed"));
    const struct {
        HttpAnswer Answer;
        QString Entry;
    } cases[] = {
        {HttpAnswer::Ok(BuildVersion.Text().toUtf8()), "Current Version already installed"},
        {HttpAnswer::WithStatus("404 Not Found"), "No Updates Available"},
        {HttpAnswer::Ok("\xFF\xFE<garbage>\t\t\t"), "No Internet Connection"},
        {{"not even HTTP"}, "No Internet Connection"},
        {HttpAnswer::Silence(), "No Internet Connection"},
        {HttpAnswer::Ok("99.00.0000\tnew.tar\t\t\t98.00.0000\thttps://shop.invalid/"), "too old for update"},
        {HttpAnswer::Ok("99.00.0000\tnew.tar\r\n"), "File download initiated"}};
    for (const auto& [answer, entry] : cases) {
        site.Answer(answer);
        const int logged = int(ReadTextFile(log).count(entry));
        Press("alt+h Return", MainTitle);
        Press("Return", "Platterbooks - Checking for Updates");
        ASSERT_TRUE(Logs(log, entry, logged + 1));
    }
    EXPECT_TRUE(
        Logs(tempFolder + "opened", "https://shop.invalid/\n" + site.Address() + "/PLATTERBOOKS/new.tar\n"));

    Press("alt+h d", MainTitle);
    EXPECT_TRUE(Eventually([&] { return !GetUserInfo(controlPath).Opt3; }));
    EXPECT_EQ(program.state(), QProcess::Running);
}

} // namespace
