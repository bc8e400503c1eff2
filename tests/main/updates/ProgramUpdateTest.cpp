#include "main/updates/ProgramUpdate.h"

#include "common/CopyList.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "support/DatabaseTest.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

class ProgramUpdateTest : public DatabaseTest {
protected:
    ProgramUpdateTest()
    {
        WriteProgram(folder + "Quillmend", {});
        WriteFile(share + "Platterbooks", "new"); // some shares show no run bits
    }

    // Whether it ended the run.
    bool Run(const ReleaseFolders& folders, FullInstall fullInstall = FullInstall::No)
    {
        Lifetime run;
        run.SetFatalReport([&](const Error& error, const QString&) { dialogs.MsgBox(error.Text(), {}, {}); });
        run.Guard("Test", {}, [&] {
            RunProgramUpdate({clock, dialogs, shell, registry, run}, facts, {}, folders, fullInstall);
        });
        return run.HasEnded();
    }

    const QString share = MakeFolder("Hits, shared");
    const QString listPath = folder + "Platterbooks.dat";
};

TEST_F(ProgramUpdateTest, ListsTheProgramFirstAndThenEveryFileThatIsSafeToCopy)
{
    for (const QString& name :
         QStringList{"libQuenmoss.so", "Shared.mdb-journal", "..\\outside", "Setup/Setup",
                     "PlatterbooksDB.mdb", "PlatterbooksDB-before-update-1.MDB", ".platterbooks.lock"})
        WriteFile(share + name, {});
    // A copy of the catalogue under another name, and the release's own control database.
    const QByteArray database("SQLite format 3\0 and the rest", 30);
    WriteFile(share + "Backup.sqlite.bak", database);
    WriteFile(share + "Platterbooks.cfg", database);
    ASSERT_TRUE(QFile::link(folder + "Quillmend", share + "Quillmend"));

    dialogs.Expect("Platterbooks will be updated to the current version automatically.");
    EXPECT_TRUE(Run({.NetworkFolder = share.chopped(1), .UpdateFolder = folder}));
    EXPECT_EQ(ParseCopyList(ReadTextFile(listPath)),
              CopyList({{share + "Platterbooks", folder + "Platterbooks"},
                        {share + "libQuenmoss.so", folder + "libQuenmoss.so"},
                        {share + "Platterbooks.cfg", folder + "Platterbooks.cfg"}}));
    EXPECT_EQ(shell.Started, QStringList{folder + "Quillmend"});
    EXPECT_EQ(shell.StartedOwn, shell.Started);
}

TEST_F(ProgramUpdateTest, TheReleaseIsLookedForInTheRememberedFolderAndNeverUnderAServersName)
{
    dialogs.Expect("will be updated");
    EXPECT_TRUE(Run({.NetworkFolder = "dbhost", .UpdateFolder = share}));

    // Through a link, the files are listed where they really lie, which is what was checked.
    const QString link = temporary.filePath("release");
    ASSERT_TRUE(QFile::link(share, link));
    dialogs.Expect("will be updated");
    EXPECT_TRUE(Run({.NetworkFolder = link}));
    EXPECT_EQ(ParseCopyList(ReadTextFile(listPath)).first().Source, share + "Platterbooks");

    registry.SaveSetting(facts.ProgramName, DirectoriesSection, "NDIR", share);
    shell.Works = false;
    dialogs.Expect("will be updated");
    dialogs.Expect("Unable to start '" + folder + "Quillmend'");
    EXPECT_TRUE(Run({.UpdateFolder = folder}));
}

// Whoever could change a release folder or one of its files could run their own program as each user.
TEST_F(ProgramUpdateTest, NothingIsTakenFromAReleaseThatSomeoneElseCouldChange)
{
    constexpr uid_t Stranger = 54'321; // a user with no name
    const QString inner = share + "inner/";
    const QString library = share + "libQuenmoss.so";
    const QString installer = share + "Setup/Setup";
    WriteFile(library, {});
    WriteProgram(installer, {});
    WriteFile(inner + "Platterbooks", "new");
    const auto giveAway = [&](const QString& path) {
        return [=] { return chown(QFile::encodeName(path).constData(), Stranger, -1) == 0; };
    };
    const auto open = [&](const QString& path, QFile::Permissions bits = QFile::WriteOther) {
        return [=] { return QFile::setPermissions(path, QFile::permissions(path) | bits); };
    };
    // Others keep their hands off what is there already, but may add files.
    const auto sticky = [&](const QString& path) {
        return [=] { return chmod(QFile::encodeName(path).constData(), S_ISVTX | 0777) == 0; };
    };
    const QString isOpen = " can be written by everyone.";
    // A group that names another account than the user's.
    const auto openToGroup = [&](const QString& path) {
        return [=] {
            return chown(QFile::encodeName(path).constData(), -1, 1) == 0 &&
                   chmod(QFile::encodeName(path).constData(), 0775) == 0;
        };
    };
    const QString daemons = " can be written by the members of the group daemon: daemon.";
    const struct {
        QString Release;
        std::function<bool()> Plant;
        FullInstall Install;
        QString Named;
    } cases[] = {
        {share, giveAway(share), FullInstall::No, "'" + share.chopped(1) + "' belongs to 54321."},
        {share, open(share), FullInstall::Yes, "'" + share.chopped(1) + "'" + isOpen},
        {share, open(library), FullInstall::No, "'" + library + "'" + isOpen},
        {share, openToGroup(library), FullInstall::No, "'" + library + "'" + daemons},
        {share, [&] { return GiveAnotherUser(library, 0755, 07); }, FullInstall::No,
         "'" + library + "' can be written by those that its access list names."},
        {share, sticky(share), FullInstall::No, "'" + share.chopped(1) + "'" + isOpen},
        {share, giveAway(library), FullInstall::No, "'" + library + "' belongs to 54321."},
        {share, giveAway(installer), FullInstall::Yes, "'" + installer + "' belongs to 54321."},
        // A folder above can swap the release for another, even when the release itself is shut.
        {inner, open(share), FullInstall::No, "'" + share.chopped(1) + "'" + isOpen},
    };
    for (const auto& [release, plant, install, named] : cases) {
        SCOPED_TRACE(named.toStdString());
        ASSERT_TRUE(plant());
        dialogs.Expect("No update is taken from '" + release + "': " + named);
        EXPECT_FALSE(Run({.NetworkFolder = release}, install));
        EXPECT_EQ(shell.Started, QStringList());
        EXPECT_FALSE(QFile::exists(listPath));

        for (const QString& path : {share, library, installer}) {
            ASSERT_EQ(chown(QFile::encodeName(path).constData(), geteuid(), getegid()), 0);
            ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0755), 0);
            removexattr(QFile::encodeName(path).constData(), "system.posix_acl_access");
        }
    }
}

// A folder made under the mask 002 lets its group write it, and that group is the user's alone.
TEST_F(ProgramUpdateTest, AReleaseThatOnlyTheUsersOwnGroupMayWriteIsTaken)
{
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const group* own = getgrgid(getegid());
    ASSERT_NE(own, nullptr);
    // The test asks for a user whose group names no other account, as a private group does.
    for (char** name = own->gr_mem; *name; ++name)
        ASSERT_STREQ(*name, user->pw_name);
    WriteFile(share + "libQuenmoss.so", {});
    for (const QString& path : {share, share + "Platterbooks", share + "libQuenmoss.so"})
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0775), 0);
    dialogs.Expect("will be updated");
    EXPECT_TRUE(Run({.NetworkFolder = share}));
    EXPECT_EQ(ParseCopyList(ReadTextFile(listPath)).size(), 2);
}

TEST_F(ProgramUpdateTest, TheInstallerIsOfferedWhenCopyingWillNotDo)
{
    WriteProgram(folder + "Platterbooks", "running");
    dialogs.Expect("Unable to locate the Setup Installation file at '" + folder + "Setup/Setup'.");
    EXPECT_FALSE(Run({.UpdateFolder = folder}));

    WriteProgram(share + "setup/setup", {});
    dialogs.Expect("Respond 'NO' to skip the installation process", Answer::No);
    EXPECT_FALSE(Run({share}, FullInstall::Yes));

    WriteProgram(share + "setup/disk1/setup", {});
    QFile::remove(folder + "Quillmend");
    dialogs.Expect("Respond 'YES'", Answer::Yes);
    EXPECT_TRUE(Run({share}));
    EXPECT_EQ(shell.Started, QStringList{share + "setup/disk1/setup"});
    EXPECT_EQ(shell.StartedOwn, QStringList());
    EXPECT_FALSE(QFile::exists(listPath));
}

} // namespace
