#include "updater/Updater.h"

#include "common/CopyList.h"
#include "main/database/Installation.h"
#include "platform/data/FileDatabase.h"
#include "platform/system/Paths.h"
#include "support/DatabaseTest.h"
#include "updater/DatabaseWork.h"
#include "updater/StagedFiles.h"

#include <QScopeGuard>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace {

constexpr auto Others = QFile::ReadGroup | QFile::ReadOther;
constexpr char FolderLock[] = ".platterbooks.lock";

// A disk that fails: reads of this file through a descriptor opened for reading alone fail. The
// database engine opens the file for writing as well, and so still reads it.
std::optional<QString> failingReads; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// A kill: the process ends at its deletion of that number, from 0, of a file in this folder other than
// its log, which each run starts afresh.
std::optional<std::pair<QString, int>>
    deathAtDeletion; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
constexpr int KilledAtDeletion = 90;

bool ReadFails(int descriptor)
{
    if (!failingReads || (fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_RDONLY)
        return false;
    return QFileInfo("/proc/self/fd/" + QString::number(descriptor)).symLinkTarget() == *failingReads;
}

} // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t size)
{
    static const auto next = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(dlsym(RTLD_NEXT, "read"));
    if (ReadFails(descriptor)) {
        errno = EIO;
        return -1;
    }
    return next(descriptor, buffer, size);
}

extern "C" int unlink(const char* path)
{
    static const auto next = reinterpret_cast<int (*)(const char*)>(dlsym(RTLD_NEXT, "unlink"));
    const QString name = QFile::decodeName(path);
    if (deathAtDeletion && name.startsWith(deathAtDeletion->first) && !name.endsWith(".log") &&
        deathAtDeletion->second-- == 0)
        _exit(KilledAtDeletion);
    return next(path);
}

namespace {

// An installation of version 1.09.0000 with an album, and a folder with both databases as shipped.
class UpdaterTest : public DatabaseTest {
protected:
    UpdaterTest()
    {
        WriteProgram(folder + "Platterbooks", "old program");
        AddAlbum("1", "Harbour Lights", "The Tin Gulls");
        catalogue.SaveINIValues(control, registry, facts);
        control.Db().Execute(
            "UPDATE INIFile SET Version = '1.09.0000', User = 'Zoë', Opt3 = 1, Interval = 7, "
            "UField2 = 'mine', WebName = 'Old name'");
        control.Db().Execute("UPDATE DataProviders SET IsSupported = 1 WHERE ID = 5");
        CopyShippedDatabases(package);
        QFile::setPermissions(package + "Platterbooks.cfg", QFile::ReadOwner | QFile::WriteOwner | Others);
        WriteFile(package + "Platterbooks.EX_", "new program");
    }

    // Runs the updater as the file `path`, and returns its exit code.
    int Run(const QString& path)
    {
        WriteFile(path, {});
        Lifetime run;
        Updater updater({clock, dialogs, shell, registry, run}, InitAppInfo(path, UpdaterTitle));
        updater.OnProgress = [&](const QString& text) {
            EXPECT_FALSE(IsFolderFree());
            if (whileCopying)
                whileCopying(text);
        };
        run.Guard("Test", {}, [&] { updater.Run(); });
        updaterLog = QString::fromUtf8(ReadFile(updater.Log.Path()));
        return run.ExitCode();
    }

    bool IsFolderFree() const { return SingleInstance(folder).TryClaim(); }

    int RunPackage(const QByteArray& entries, const QByteArray& head = "Platterbooks\n<NewVersion>\n2.0.5\n")
    {
        WriteFile(package + "Update.dat", head + "<FileCopyList>\n" + entries);
        return Run(package + "Update");
    }

    // As the program leaves it, before it starts the updater.
    void WriteCopyList(const QStringList& names) const
    {
        CopyList list;
        for (const QString& name : names)
            list << FileCopy{package + name, folder + name};
        WriteFile(folder + "Platterbooks.dat", FormatCopyList(list).toUtf8());
    }

    int RunCopyList(const QStringList& names)
    {
        WriteCopyList(names);
        return Run(folder + "quillMEND");
    }

    // `rows` are version parts, sequence, line number and text.
    void Ship(const QString& rows) const
    {
        OpenFileDatabase(package + "Platterbooks.cfg", ShippedControlPassword)
            ->Execute("INSERT INTO DatabaseUpdates VALUES " + rows);
    }

    // Every installed file's name and contents, the updater's own aside.
    QMap<QString, QByteArray> Installation() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : ListFiles(folder)) {
            if (!name.startsWith("quill") && !name.endsWith(".dat") && name != FolderLock)
                files[name] = ReadFile(folder + name);
        }
        return files;
    }

    void ExpectUsersSettingsInNewControlDatabase() const
    {
        ControlDatabase now;
        now.Open(controlPath);
        EXPECT_EQ(now.Settings.WebName, "Platterbooks");
        EXPECT_EQ(now.Settings.dbConnect, catalogue.ConnectionString);
        EXPECT_EQ(now.Settings.User, "Zoë");
        EXPECT_EQ(now.Settings.UField2, "mine");
        EXPECT_TRUE(now.Settings.Opt3 && now.Settings.Interval == 7);
        EXPECT_EQ(now.SupportedProviders().size(), 2);
        EXPECT_FALSE(QFile::permissions(controlPath) & Others);
    }

    const QString package = MakeFolder("Package, new");
    const QString controlPath = folder + "Platterbooks.cfg";
    QString updaterLog;
    // Is called as each file is about to be copied.
    std::function<void(const QString& progress)> whileCopying;
};

TEST_F(UpdaterTest, APackageUpdatesFilesStructureAndVersionAndCleansUp)
{
    Ship("(1, 9, 0, 1, 1, 'DELETE FROM Platterbook'), (2, 0, 5, 3, 1, 'INSERT INTO Shelves VALUES (4)'), "
         "(1, 10, 0, 2, 2, 'Shelves (Number)'), (1, 10, 0, 2, 1, 'CREATE TABLE')");
    QFile::rename(package + "Platterbooks.cfg", package + "PLATTERBOOKS.CF_");
    WriteFile(package + "Tool.EX_", "tool");

    dialogs.Expect("Application update was successful!\nYou may now restart your application");
    // The installed version is exactly the minimum.
    EXPECT_EQ(RunPackage("Platterbooks.EX_\ntool.ex_\nPLATTERBOOKS.CF_\n",
                         "Platterbooks\n<NewVersion>\n2.0.5\n<MinOldVersion>\n1.9.0\n"),
              0);

    EXPECT_EQ(dialogs.Shown.last().Title, "Fennick Application Update Program");
    EXPECT_EQ(ReadFile(FindProgram(folder + "Platterbooks")), "new program");
    EXPECT_EQ(ReadFile(FindProgram(folder + "tool")), "tool");
    EXPECT_EQ(Select("SELECT Number FROM Shelves, Platterbook"), QStringList{"4"});
    EXPECT_EQ(GetUserInfo(controlPath).Version, "2.00.0005");
    ExpectUsersSettingsInNewControlDatabase();
    EXPECT_EQ(ListFiles(package), QStringList({"PlatterbooksDB.mdb", "Update", "Update.log"}));
    EXPECT_EQ(ListFiles(folder, ".*"), QStringList{FolderLock});
    for (const QString& entry :
         QStringList{"TestForTermination Error Detected:  53", "CurVer= 1090000; NewVer= 2000005",
                     "Executing SQL: 'CREATE TABLE Shelves (Number)'", "Executing (Last) SQL: 'INS",
                     "Temporary files successfully deleted"})
        EXPECT_TRUE(Contains(updaterLog, entry));
}

TEST_F(UpdaterTest, ARefusedPackageChangesNothing)
{
    WriteFile(package + "odd.DL_", {});
    WriteFile(temporary.filePath("outside"), {});
    QFile::setPermissions(temporary.filePath("outside"), QFile::ReadOwner | QFile::WriteOwner);
    QFile::link(temporary.filePath("outside"), package + "secret.so");
    const struct {
        QByteArray Head, Entry;
        QString Message;
    } cases[] = {
        {"Platterbooks\n<NewVersion>\n1.9\n", "",
         "Version 1.09.0000 has already been installed.\nUpdate canceled"},
        {"Platterbooks\n<NewVersion>\n1.8.9999\n", "", "1.08.9999.\nA newer version, 1.09.0000 has already"},
        {"Platterbooks\n<NewVersion>\n2\n<MinOldVersion>\n1.10\n", "",
         "requires that version 1.10.0000 or higher"},
        {"Platterbooks\n<NewVersion>\n2\n", "absent", "Unable to locate '" + package + "absent'"},
        {"Platterbooks\n<NewVersion>\n2\n", "odd.DL_", "'odd.DL_' is not a valid name"},
        {"Platterbooks\n<NewVersion>\n2\n", "../outside", "'../outside' is not a valid name"},
        {"Platterbooks\n<NewVersion>\n2\n", "secret.so", "A link to a file outside its folder"},
        {"../Platterbooks\n<NewVersion>\n2\n", "", "not a valid program name"},
        {"Unknown\n<NewVersion>\n2\n", "", "The folder of Unknown could not be found"},
        {"Platterbooks\n<NewVersion>\n2\n", QByteArray("a\n").repeated(11),
         "Unexpected Error in GetParameters\nError:  9;"},
    };
    const auto before = Installation();
    for (const auto& [head, entry, message] : cases) {
        dialogs.Expect(message);
        EXPECT_EQ(RunPackage("Platterbooks.EX_\n" + entry, head), 1) << message;
        EXPECT_TRUE(Installation() == before) << message;
        EXPECT_TRUE(QFile::exists(package + "Platterbooks.EX_")) << message;
    }
    QFile::remove(package + "Update.dat");
    dialogs.Expect("Unknown Error in GetParameters");
    EXPECT_EQ(Run(package + "Update"), 1);
}

TEST_F(UpdaterTest, AFailingStatementLeavesEverythingAsItWasForAnotherRun)
{
    Ship("(2, 0, 0, 1, 1, 'UPDATE Platterbook SET [Artist/Composer] = ''Changed'''), "
         "(2, 0, 0, 2, 1, 'INSERT INTO Shelves VALUES (1)')");
    const auto before = Installation();
    dialogs.Expect("Error  3078 during attempt to update application exec\nRoutine Number: 8", Answer::Retry);
    dialogs.Expect("Routine Number: 8", Answer::Cancel);
    dialogs.Expect("Critical Error: no such table: Shelves  ( 3078)");
    EXPECT_EQ(RunPackage("Platterbooks.EX_\nPlatterbooks.cfg"), 1);
    EXPECT_TRUE(Installation() == before);

    Db().Execute("CREATE TABLE Shelves (Number)");
    dialogs.Expect("successful");
    EXPECT_EQ(Run(package + "Update"), 0);
    EXPECT_EQ(Select("SELECT [Artist/Composer], Number FROM Platterbook, Shelves"), QStringList{"Changed|1"});
}

TEST_F(UpdaterTest, ACatalogueThatCannotBeReadIsNeitherKeptNorChanged)
{
    Ship("(2, 0, 0, 1, 1, 'DELETE FROM Platterbook')");
    const auto before = Installation();
    failingReads = QFileInfo(folder + DefaultCatalogueFile).canonicalFilePath();
    const auto heal = qScopeGuard([] { failingReads.reset(); });
    dialogs.Expect("Routine Number: 8", Answer::Cancel);
    dialogs.Expect("Critical Error: Input/output error");
    EXPECT_EQ(RunPackage("Platterbooks.cfg"), 1);
    failingReads.reset();
    EXPECT_TRUE(Installation() == before);
    EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Harbour Lights"});
}

TEST_F(UpdaterTest, RebuildingTheAlbumTableKeepsItsTracksAndACopyOfTheCatalogue)
{
    AddTrack("1", 1, 1, "Mudlark");
    const QByteArray before = ReadFile(folder + DefaultCatalogueFile);
    Ship("(2, 0, 0, 1, 1, 'CREATE TABLE Next (CDNumber TEXT COLLATE NOCASE PRIMARY KEY, Title TEXT)'), "
         "(2, 0, 0, 2, 1, 'INSERT INTO Next /* the user''s */ SELECT CDNumber, ''true love'' FROM "
         "Platterbook'), "
         "(2, 0, 0, 3, 1, 'DROP TABLE -- the old one'), (2, 0, 0, 3, 2, 'Platterbook'), (2, 0, 0, 4, 1, "
         "'ALTER TABLE Next RENAME TO "
         "Platterbook')");

    const QString kept = folder + "PlatterbooksDB-before-update-1.mdb";
    dialogs.Expect("kept as '" + kept + "'");
    EXPECT_EQ(RunPackage("Platterbooks.cfg"), 0);
    EXPECT_EQ(Select("SELECT Title, SelectionName FROM Platterbook, CDTitles"),
              QStringList{"true love|Mudlark"});
    EXPECT_TRUE(ReadFile(kept) == before);
}

TEST_F(UpdaterTest, StatementsThatOrphanRowsOrEndTheTransactionChangeNothing)
{
    AddTrack("1", 1, 1, "Mudlark");
    const auto before = Installation();
    const QByteArray shipped = ReadFile(package + "Platterbooks.cfg");
    for (const QString& statement : QStringList{"DELETE FROM Platterbook", "COMMIT", "/* done */ end"}) {
        WriteFile(package + "Platterbooks.cfg", shipped);
        Ship("(2, 0, 0, 1, 1, 'DELETE FROM CDStore'), (2, 0, 0, 2, 1, '" + statement + "')");
        dialogs.Expect("Routine Number: 8", Answer::Cancel);
        dialogs.Expect("Critical Error");
        EXPECT_EQ(RunPackage("Platterbooks.EX_\nPlatterbooks.cfg"), 1) << statement;
        EXPECT_TRUE(Installation() == before) << statement;
    }
}

TEST_F(UpdaterTest, NeitherModeTouchesAFolderInUseAndBothFreeItBeforeTheirLastBox)
{
    std::optional<SingleInstance> program(folder);
    ASSERT_EQ(program->Claim(), SingleInstance::Outcome::Claimed);
    const auto before = Installation();
    const QString locked =
        "Unable to update the application because it is locked by another process\nUpdate canceled";
    dialogs.Expect(locked);
    EXPECT_EQ(RunPackage("Platterbooks.EX_"), 1);
    const QDateTime start = clock.Now();
    dialogs.Expect(locked);
    EXPECT_EQ(RunCopyList({"Platterbooks.cfg"}), 1);
    EXPECT_EQ(start.secsTo(clock.Now()), 10) << "the program is given time to end";
    EXPECT_TRUE(Installation() == before);

    program.reset();
    dialogs.Otherwise = [&](const FakeDialogs::ShownBox& box) {
        EXPECT_TRUE(IsFolderFree()) << box.Text;
        return Answer::Ok;
    };
    EXPECT_EQ(RunPackage("Platterbooks.EX_"), 0);
    EXPECT_EQ(RunPackage(""), 1);
    EXPECT_EQ(RunCopyList({"Platterbooks.cfg"}), 0);
}

TEST_F(UpdaterTest, BothModesCarryTheInstallersRecordOverToTheNewVersion)
{
    const auto expectRecordOf = [&](const QString& version) {
        EXPECT_EQ(registry.Subkeys(RegistryRoot::LocalMachine, facts.ProgramKey()), QStringList{version});
        const auto value = [&](const QString& name) {
            return registry
                .GetRegistryValue(RegistryRoot::LocalMachine, facts.ProgramKey() + '\\' + version, name)
                .value_or("absent");
        };
        EXPECT_EQ(value(InstalledMarker) + value("User Name") + value("Company Name") +
                      value("Key Press Time"),
                  "1AnnAcme3");
    };
    ASSERT_TRUE(RecordInstallation(registry, facts, {}, "Ann", "Acme"));
    registry.SetRegistryValue(RegistryRoot::LocalMachine, facts.InstallationKey(), "Key Press Time", "3");

    WriteFile(package + "Platterbooks", "new program: ProductVersion=8.0.4");
    dialogs.Expect("successful");
    EXPECT_EQ(RunCopyList({"Platterbooks", "Platterbooks.cfg"}), 0);
    EXPECT_EQ(GetUserInfo(controlPath).Version, "8.00.0004");
    expectRecordOf("8.00.0004");

    dialogs.Expect("successful");
    EXPECT_EQ(RunPackage("", "Platterbooks\n<NewVersion>\n8.1\n"), 0);
    expectRecordOf("8.01.0000");

    // The launcher would start another folder's program, which is still the old one.
    registry.SetRegistryValue(RegistryRoot::LocalMachine, AppPathsKey("Platterbooks"), "Path", package);
    dialogs.Expect("successful");
    EXPECT_EQ(RunPackage("", "Platterbooks\n<NewVersion>\n8.2\n"), 0);
    expectRecordOf("8.01.0000");
}

TEST_F(UpdaterTest, TheJournalOfASaveCutShortIsNotLeftToTheNextCatalogue)
{
    const QString path = folder + DefaultCatalogueFile;
    const QByteArray whole = ReadFile(path);
    const QByteArray shipped = ReadFile(package + DefaultCatalogueFile);
    QByteArray halfSaved, journal;
    {
        Db().Execute("PRAGMA cache_size = 1"); // so that it reaches the file before the commit
        const Transaction save(Db());
        AddAlbum("2", QString(100'000, 'x'), "Never saved");
        halfSaved = ReadFile(path);
        journal = ReadFile(path + JournalEnding);
    }
    catalogue.CloseDatabaseConnection();
    ASSERT_TRUE(halfSaved != whole);

    for (const bool isLost : {false, true}) {
        WriteFile(path, halfSaved);
        WriteFile(path + JournalEnding, journal);
        if (isLost)
            QFile::remove(path);
        dialogs.Expect("successful");
        EXPECT_EQ(RunCopyList({DefaultCatalogueFile}), 0);
        OpenFileDatabase(path, {});
        EXPECT_TRUE(ReadFile(path) == shipped) << isLost;
    }
    const auto kept = OpenFileDatabase(folder + "PlatterbooksDB-before-update-1.mdb", {});
    EXPECT_EQ(kept->QueryValue("SELECT group_concat(Title) FROM Platterbook").Text(), "Harbour Lights");
}

TEST_F(UpdaterTest, ACatalogueThatAnotherComputerHasUpdatedIsNotUpdatedTwice)
{
    control.Db().Execute(
        "INSERT INTO DatabaseUpdates VALUES (2, 0, 0, 1, 1, 'CREATE TABLE Shelves (Number)')");
    for (int computer = 0; computer < 2; ++computer) {
        UpdateINIFile(controlPath, {1, 9, 0});
        dialogs.Expect("successful");
        EXPECT_EQ(RunPackage(""), 0);
    }
    EXPECT_EQ(Select("SELECT * FROM Shelves"), QStringList());
    EXPECT_EQ(ListFiles(folder, "PlatterbooksDB-before-update-*").size(), 1);
}

TEST_F(UpdaterTest, AServersStatementsAreNotRunAndItsPasswordSurvivesUnderTheUsersOwnKey)
{
    qputenv("PLATTERBOOKS_CONTROL_PASSWORD", "my own");
    const auto restore = qScopeGuard([] { qunsetenv("PLATTERBOOKS_CONTROL_PASSWORD"); });
    SetFilePassword(control.Db(), "my own");
    control.Open(controlPath);
    catalogue.ConnectionString =
        rtnBuildConnectString({Provider::MySql, "discs", "s3cret", "host", "me"}, "MySQL");
    catalogue.SaveINIValues(control, registry, facts);
    Ship("(2, 0, 0, 1, 1, 'DROP TABLE CDTitles')");

    dialogs.Expect("database statements were not run. Platterbooks will not start against that server "
                   "until they have run there.");
    EXPECT_EQ(RunPackage("Platterbooks.cfg"), 0);
    ExpectUsersSettingsInNewControlDatabase();
    EXPECT_TRUE(Contains(updaterLog, "Not executed: 'DROP TABLE CDTitles'"));
    EXPECT_FALSE(updaterLog.contains("s3cret") || ReadFile(controlPath).contains("s3cret"));
}

TEST_F(UpdaterTest, AProgramThatHasNeverRunIsFoundThroughTheInstallersRecord)
{
    registry.DeleteKey(RegistryRoot::CurrentUser, "SOFTWARE");
    registry.SetRegistryValue(RegistryRoot::LocalMachine, AppPathsKey("Platterbooks"), "Path",
                              folder.chopped(1));
    control.Db().Execute("UPDATE INIFile SET dbConnect = ''");
    QFile::rename(controlPath, folder + "Platterbooks.mdb");
    Ship("(2, 0, 0, 1, 1, 'CREATE TABLE Shelves (Number)')");
    WriteFile(package + "Other.DAT", "<NewVersion>\n2\n<FileCopyList>\nPlatterbooks.cfg");

    dialogs.Expect("successful");
    EXPECT_EQ(Run(package + "Platterbooks"), 0);
    EXPECT_EQ(GetUserInfo(controlPath).User, "Zoë");
    EXPECT_EQ(Select("SELECT * FROM Shelves"), QStringList());
    EXPECT_TRUE(Contains(updaterLog, "Unable to delete:" + package + "Update.dat RTN: 3"));
    EXPECT_TRUE(Contains(updaterLog, "Temporary file cleanup unsuccessful"));
}

TEST_F(UpdaterTest, WithoutAControlDatabaseTheProgramCountsAsVersionZero)
{
    QFile::remove(controlPath);
    dialogs.Expect("Platterbooks.mdb' Database could not be found");
    dialogs.Expect("The version currently installed is version 0.00.0000.");
    EXPECT_EQ(RunPackage("Platterbooks.EX_", "Platterbooks\n<NewVersion>\n2\n<MinOldVersion>\n1\n"), 1);
}

TEST_F(UpdaterTest, APackageUnpackedIntoTheProgramFolderDoesNotEraseWhatItInstalled)
{
    WriteFile(folder + "libQuenmoss.so", "library");
    WriteFile(folder + "Update.dat",
              "Platterbooks\n<NewVersion>\n2\n<FileCopyList>\nlibQuenmoss.so\nPlatterbooksDB.mdb");
    dialogs.Expect("successful");
    EXPECT_EQ(Run(folder + "Update"), 0);
    EXPECT_EQ(ReadFile(folder + "libQuenmoss.so"), "library");
    EXPECT_EQ(ListFiles(folder, "*.mdb"), QStringList{DefaultCatalogueFile});
}

TEST_F(UpdaterTest, ACopyListKeepsTheUsersSettingsAndCatalogue)
{
    WriteFile(package + "Platterbooks", "new program");
    WriteFile(folder + "PlatterbooksDB-before-update-1.mdb", "from an earlier update");
    WriteFile(folder + "Aside.dat", "not a list");
    QFile running(folder + "Platterbooks");
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    const QByteArray collection = ReadFile(folder + DefaultCatalogueFile);

    dialogs.Expect("kept as '" + folder + "PlatterbooksDB-before-update-2.mdb'");
    EXPECT_EQ(RunCopyList({"Platterbooks", "Platterbooks.cfg", DefaultCatalogueFile}), 0);

    EXPECT_EQ(running.readAll(), "old program");
    EXPECT_EQ(ReadFile(FindProgram(folder + "Platterbooks")), "new program");
    ExpectUsersSettingsInNewControlDatabase();
    EXPECT_EQ(ReadFile(folder + "PlatterbooksDB-before-update-1.mdb"), "from an earlier update");
    EXPECT_TRUE(ReadFile(folder + "PlatterbooksDB-before-update-2.mdb") == collection);
    EXPECT_EQ(ListFiles(folder, "*.dat"), QStringList{"Aside.dat"});
    EXPECT_TRUE(Contains(updaterLog, "SetAllowZeroLength: ProviderIndex=0"));
}

TEST_F(UpdaterTest, ACopyListThatCannotBeCompletedChangesNothingAndCanBeRetried)
{
    dialogs.Expect("Unable to locate '" + folder + "*.dat'");
    EXPECT_EQ(Run(folder + "quillmend"), 1);

    WriteFile(package + "Platterbooks", "new program");
    const auto before = Installation();
    dialogs.Expect("Error  53 during attempt to update application exec", Answer::Cancel);
    dialogs.Expect("Critical Error: File not found");
    EXPECT_EQ(RunCopyList({"Platterbooks", "libQuenmoss.so"}), 1);
    EXPECT_TRUE(Installation() == before);

    dialogs.Otherwise = [&](const FakeDialogs::ShownBox&) {
        WriteFile(package + "libQuenmoss.so", "library");
        return Answer::Retry;
    };
    dialogs.Expect("successful");
    EXPECT_EQ(Run(folder + "quillmend"), 0);
    EXPECT_EQ(ReadFile(folder + "libQuenmoss.so"), "library");
}

TEST_F(UpdaterTest, AControlDatabaseIsNeverReplacedBySomethingElse)
{
    WriteFile(package + "Platterbooks.cfg", "not a database");
    const auto before = Installation();
    dialogs.Expect("Unexpected Error in CopyFiles: Source File=" + package + "Platterbooks.cfg");
    EXPECT_EQ(RunPackage("Platterbooks.EX_\nPlatterbooks.cfg"), 1);
    EXPECT_TRUE(Installation() == before);
}

// Each file of a folder by name, for putting the folder back as it was.
QMap<QString, QByteArray> Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : ListFiles(folder))
        files[name] = ReadFile(folder + name);
    return files;
}

void Restore(const QString& folder, const QMap<QString, QByteArray>& files)
{
    for (const QString& name : ListFiles(folder))
        QFile::remove(folder + name);
    for (const auto& [name, contents] : files.asKeyValueRange())
        WriteFile(folder + name, contents);
    QFile::setPermissions(folder + "Platterbooks",
                          QFile::permissions(folder + "Platterbooks") | QFile::ExeOwner);
}

ino_t Inode(const QString& path)
{
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(UpdaterTest, AnInstallationThatStopsLeavesTheProgramAndItsSettingsForLastAndGoesOnFromThere)
{
    WriteFile(package + "libQuenmoss.so", "library");
    // What someone has left at the staging names is cleared, whatever it is.
    QFile::link(temporary.filePath("nothing"), folder + ".Platterbooks.updating");
    QFile::link(temporary.path(), folder + ".libQuenmoss.so.updating");
    WriteFile(folder + "..libQuenmoss.so.updating.saving-x1", "left by a writer that was killed");
    const ino_t controlBefore = Inode(controlPath);
    StagedFiles files(folder, "Platterbooks", log);
    files.Add(package + "Platterbooks.EX_", folder + "Platterbooks", true);
    files.Add(package + "Platterbooks.cfg", controlPath);
    files.Add(package + "libQuenmoss.so", folder + "libQuenmoss.so");

    // The disk loses the library's copy, so that putting it in place fails.
    ASSERT_TRUE(QFile::remove(folder + ".libQuenmoss.so.updating"));
    EXPECT_EQ(ErrorOf([&] { files.Install(); }), ErrorNumber::PathAccess);
    EXPECT_EQ(ReadFile(folder + "Platterbooks"), "old program");
    EXPECT_EQ(Inode(controlPath), controlBefore);

    files.Add(package + "libQuenmoss.so", folder + "libQuenmoss.so");
    files.Install();
    EXPECT_EQ(ReadFile(folder + "Platterbooks"), "new program");
    EXPECT_EQ(ReadFile(folder + "libQuenmoss.so"), "library");
    EXPECT_NE(Inode(controlPath), controlBefore);
    EXPECT_EQ(QDir(folder).entryList({"*.updating*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList());
}

// Until the version is stored, the next run must not take the update for done.
TEST_F(UpdaterTest, AnUpdateThatStopsBeforeItStoresTheVersionIsRunAgainInFull)
{
    whileCopying = [&](const QString& text) {
        // The disk loses the program's copy, so that it cannot follow its settings into place.
        if (text.contains("Platterbooks.cfg'"))
            QFile::remove(folder + ".Platterbooks.updating");
    };
    dialogs.Expect("Routine Number: 7", Answer::Cancel);
    dialogs.Expect("Critical Error");
    EXPECT_EQ(RunPackage("Platterbooks.EX_\nPlatterbooks.cfg\n"), 1);
    EXPECT_EQ(ReadFile(folder + "Platterbooks"), "old program");
    EXPECT_EQ(GetUserInfo(controlPath).Version, "1.09.0000");

    whileCopying = {};
    dialogs.Expect("successful");
    EXPECT_EQ(RunPackage("Platterbooks.EX_\nPlatterbooks.cfg\n"), 0);
    EXPECT_EQ(ReadFile(FindProgram(folder + "Platterbooks")), "new program");
    EXPECT_EQ(GetUserInfo(controlPath).Version, "2.00.0005");
}

TEST_F(UpdaterTest, AnUpdateKilledAtAnyStepIsFinishedByTheNextRunAndKeepsNoHalfCopy)
{
    using namespace std::chrono_literals;
    AddAlbum("2", QString(1'000'000, 'x'), "Long enough to take a while to copy");
    Ship("(2, 0, 5, 1, 1, 'CREATE TABLE Shelves (Number)'), (2, 0, 5, 2, 1, 'INSERT INTO Shelves VALUES "
         "(1)')");
    WriteFile(package + "libQuenmoss.so", "library");
    WriteFile(package + "Platterbooks", "new program: ProductVersion=2.0.5");
    WriteFile(package + "Update.dat", "Platterbooks\n<NewVersion>\n2.0.5\n<FileCopyList>\nPlatterbooks.EX_"
                                      "\nlibQuenmoss.so\nPlatterbooks.cfg\n");
    WriteFile(package + "Platterbooks.EX_", "new program: ProductVersion=2.0.5");
    const QByteArray collection = ReadFile(folder + DefaultCatalogueFile);
    catalogue.CloseDatabaseConnection();
    control.Close();
    const auto installed = Snapshot(folder);
    const auto shipped = Snapshot(package);
    dialogs.Otherwise = [](const FakeDialogs::ShownBox&) { return Answer::Ok; };

    for (const bool isCopyList : {false, true}) {
        const auto start = [&] { return Run(isCopyList ? folder + "quillmend" : package + "Update"); };
        // From at once to after the end, and once as soon as the catalogue's copy shows.
        bool hasEnded = false;
        for (std::chrono::microseconds delay(0); !hasEnded && !HasFailure(); delay = delay * 3 / 2 + 1ms) {
            SCOPED_TRACE(testing::Message() << (isCopyList ? "copy list " : "package ") << delay.count());
            Restore(folder, installed);
            Restore(package, shipped);
            if (isCopyList)
                WriteCopyList({"libQuenmoss.so", "Platterbooks.cfg", "Platterbooks"});
            const ino_t controlBefore = Inode(controlPath);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                _exit(start());
            }
            const auto until = std::chrono::steady_clock::now() + delay;
            const bool atCopy = delay == 0us && !isCopyList;
            int status = 0;
            while ((atCopy ? ListFiles(folder, "PlatterbooksDB-before-update-*").isEmpty()
                           : std::chrono::steady_clock::now() < until) &&
                   waitpid(child, &status, WNOHANG) == 0)
                std::this_thread::yield();
            hasEnded =
                kill(child, SIGKILL) != 0 || (waitpid(child, &status, 0) == child && WIFEXITED(status));

            for (const QString& kept : ListFiles(folder, "PlatterbooksDB-before-update-*"))
                EXPECT_TRUE(ReadFile(folder + kept) == collection)
                    << "a half copy named " << kept.toStdString();
            if (ReadFile(FindProgram(folder + "Platterbooks")).startsWith("new")) {
                EXPECT_EQ(ReadFile(folder + "libQuenmoss.so"), "library")
                    << "the program went before the rest";
                EXPECT_NE(Inode(controlPath), controlBefore) << "the program went before its settings";
            }

            // The next run finishes the job: a copy list is still there, and a package still holds its file.
            if (isCopyList ? QFile::exists(folder + "Platterbooks.dat")
                           : QFile::exists(package + "Update.dat")) {
                EXPECT_EQ(start(), 0);
            }
            EXPECT_EQ(ReadFile(FindProgram(folder + "Platterbooks")), "new program: ProductVersion=2.0.5");
            EXPECT_EQ(ReadFile(folder + "libQuenmoss.so"), "library");
            EXPECT_EQ(GetUserInfo(controlPath).Version, "2.00.0005");
            EXPECT_EQ(ListFiles(folder, "*.updating*"), QStringList());
            if (!isCopyList) {
                const auto updated = OpenFileDatabase(folder + DefaultCatalogueFile, {});
                EXPECT_EQ(updated->QueryValue("SELECT group_concat(Number) FROM Shelves").Text(), "1");
            }
        }
    }
}

// Killed at any deletion of its cleanup, or before its closing message, the update is installed. The
// next run deletes what is left of the package and says that the update was successful.
TEST_F(UpdaterTest, AnUpdateKilledInItsCleanupIsFinishedByTheNextRun)
{
    constexpr int KilledAtMessage = 91;
    WriteFile(package + "libQuenmoss.so", "library");
    WriteFile(package + "Update.dat",
              "Platterbooks\n<NewVersion>\n2.0.5\n<FileCopyList>\nPlatterbooks.EX_\nlibQuenmoss.so\n");
    catalogue.CloseDatabaseConnection();
    control.Close();
    const auto installed = Snapshot(folder);
    const auto shipped = Snapshot(package);

    int status = 0;
    for (int deletion = 0; !HasFailure() && WEXITSTATUS(status) != KilledAtMessage; ++deletion) {
        SCOPED_TRACE(testing::Message() << "killed at deletion " << deletion);
        Restore(folder, installed);
        Restore(package, shipped);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            deathAtDeletion.emplace(package, deletion);
            dialogs.Otherwise = [](const FakeDialogs::ShownBox&) -> Answer { _exit(KilledAtMessage); };
            _exit(Run(package + "Update"));
        }
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_TRUE(WEXITSTATUS(status) == KilledAtDeletion || WEXITSTATUS(status) == KilledAtMessage);
        EXPECT_EQ(GetUserInfo(controlPath).Version, "2.00.0005");

        dialogs.Expect("Application update was successful!");
        EXPECT_EQ(Run(package + "Update"), 0);
        EXPECT_FALSE(Contains(updaterLog, "Unable to delete"));
        EXPECT_EQ(ListFiles(package),
                  QStringList({"Platterbooks.cfg", "PlatterbooksDB.mdb", "Update", "Update.log"}));
        EXPECT_EQ(ReadFile(FindProgram(folder + "Platterbooks")), "new program");
        // Now it is done, and a run finds nothing to do.
        dialogs.Expect("Unknown Error in GetParameters");
        EXPECT_EQ(Run(package + "Update"), 1);
    }
    // A mark of another version than the installed one, as after a catalogue was restored, claims nothing.
    WriteFile(package + "Update.installed", "Platterbooks\n2.00.0009");
    dialogs.Expect("Unknown Error in GetParameters");
    EXPECT_EQ(Run(package + "Update"), 1);
}

} // namespace
