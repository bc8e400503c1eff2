#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Shell.h"
#include "platform/system/SingleInstance.h"
#include "support/Hardships.h"
#include "support/TestHost.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <fstream>
#include <optional>

#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using SystemTest = HostTest;

TEST_F(SystemTest, LookingUpAPathIgnoresCaseAndSeparator)
{
    WriteFile(folder + "Graphics/Été.jpg", "x");
    EXPECT_EQ(FindPath(folder + "GRAPHICS\\éTÉ.JPG"), folder + "Graphics/Été.jpg");
    EXPECT_EQ(FindPath(folder + "graphics/other.jpg"), "");
    EXPECT_EQ(ResolvePath(folder + "GRAPHICS\\New.jpg"), folder + "Graphics/New.jpg");
    EXPECT_EQ(ListFiles(folder + "graphics", "*.JPG"), QStringList{"Été.jpg"});

    // A name that is not UTF-8 is seen too, and leads back to its file.
    const std::string latin1 = QFile::encodeName(folder).toStdString() + "Graphics/caf\xE9.JPG";
    std::ofstream(latin1) << "y";
    WriteFile(folder + "Graphics/.hidden.jpg", "z");
    QDir().mkpath(folder + "Graphics/folder.jpg");
    EXPECT_EQ(ListFiles(folder + "graphics", "*.JPG"), (QStringList{".hidden.jpg", "café.JPG", "Été.jpg"}));
    EXPECT_EQ(NativePath(folder + "Graphics/café.JPG").toStdString(), latin1);
    EXPECT_EQ(NativePath(folder + "Graphics/Été.jpg"), QFile::encodeName(folder + "Graphics/Été.jpg"));
}

TEST_F(SystemTest, ACopyKeepsTheRunBitAndAFailedOneKeepsTheOldFile)
{
    WriteFile(folder + "new", "new");
    QFile::setPermissions(folder + "new", QFile::ReadOwner | QFile::ExeOwner);
    WriteFile(folder + "Program", "old");
    EXPECT_EQ(FindProgram(folder + "Program.EXE"), "");

    EXPECT_EQ(ErrorOf([&] { CopyFileOver(folder + "missing", folder + "Program"); }),
              ErrorNumber::FileNotFound);
    EXPECT_EQ(ReadFile(folder + "Program"), "old");
    CopyFileOver(folder + "new", folder + "Program");
    EXPECT_EQ(ReadFile(folder + "Program"), "new");
    EXPECT_EQ(FindProgram(folder + "PROGRAM.EXE"), folder + "Program");

    // Those whom the mask of new files keeps from reading a new copy may not run it either.
    for (const QString& path : {temporary.path(), folder, folder + "new"})
        chmod(QFile::encodeName(path).constData(), 0755);
    const mode_t mask = umask(077);
    CopyFileOver(folder + "new", folder + "New program");
    umask(mask);
    struct stat copy {};
    ASSERT_EQ(stat(QFile::encodeName(folder + "New program").constData(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, 0700u);
}

TEST_F(SystemTest, AFileIsWrittenBesideItsLinkNeverThroughIt)
{
    const auto entries = [&] {
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    WriteFile(folder + "source", "copied");
    QDir().mkpath(folder + "folder");
    QStringList expected = entries() << "planted"
                                     << "precious";
    expected.sort();
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> writers{
        {"replace", [](const QString& path) { ReplaceFile(path, "copied"); }},
        {"copy", [&](const QString& path) { CopyFileOver(folder + "source", path); }},
    };
    for (const auto& [name, write] : writers) {
        WriteFile(folder + "precious", "kept");
        QFile::setPermissions(folder + "precious", QFile::ReadOwner | QFile::WriteOwner);
        const QString path = folder + "planted";
        QFile::remove(path);
        QFile::link(folder + "precious", path);
        write(path);
        EXPECT_EQ(ReadFile(folder + "precious"), "kept") << name;
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << name;
        EXPECT_EQ(ReadFile(path), "copied") << name;

        // A file that is replaced keeps its rights, and nothing is left beside it.
        const QFile::Permissions rights = QFile::permissions(folder + "precious");
        write(folder + "precious");
        EXPECT_EQ(QFile::permissions(folder + "precious"), rights) << name;
        EXPECT_EQ(entries(), expected) << name;

        // A folder of that name cannot be replaced: that is said, and nothing is left beside it.
        EXPECT_EQ(ErrorOf([&] { write(folder + "folder"); }), ErrorNumber::PathAccess) << name;
        EXPECT_EQ(entries(), expected) << name;
    }

    WriteFile(folder + "precious", "kept");
    QFile::remove(folder + "planted");
    QFile::link(folder + "precious", folder + "planted");
    for (const QIODevice::OpenMode mode :
         {QIODevice::OpenMode(QIODevice::ReadWrite), QIODevice::WriteOnly | QIODevice::Append}) {
        QFile opened;
        EXPECT_FALSE(OpenRefusingLinks(opened, folder + "planted", mode));
        EXPECT_TRUE(OpenRefusingLinks(opened, folder + "new", mode));
    }
    EXPECT_EQ(ReadFile(folder + "precious"), "kept");
}

// What another user puts in a shared folder: only a plain file is read or copied, never more than a
// cover's worth is read, and a copy is no more readable than what it came from.
TEST_F(SystemTest, OnlyAPlainFileIsReadOrCopiedAndNoCopyIsMoreReadable)
{
    WriteFile(folder + "private", "mine alone");
    QFile::setPermissions(folder + "private", QFile::ReadOwner | QFile::WriteOwner);
    QFile::link(folder + "private", folder + "linked");
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + "pipe").constData(), 0666), 0);
    QFile::link("/dev/zero", folder + "endless");
    QDir().mkpath(folder + "folder");

    struct Case {
        QString name;
        std::optional<QByteArray> read; // what ReadPlainFile gives with room for 100 bytes
    };
    for (const Case& planted :
         std::vector<Case>{{"linked", "mine alone"}, {"pipe", {}}, {"endless", {}}, {"folder", {}}}) {
        const QString path = folder + planted.name;
        EXPECT_EQ(ReadPlainFile(path, 100), planted.read) << planted.name.toStdString();
        WriteFile(folder + "copy", "old");
        if (planted.read) {
            CopyFileOver(path, folder + "copy");
            EXPECT_EQ(ReadFile(folder + "copy"), *planted.read) << planted.name.toStdString();
            EXPECT_EQ(QFile::permissions(folder + "copy"), QFile::permissions(folder + "private"))
                << planted.name.toStdString();
        } else {
            EXPECT_EQ(ErrorOf([&] { CopyFileOver(path, folder + "copy"); }), ErrorNumber::PathAccess)
                << planted.name.toStdString();
            EXPECT_EQ(ReadFile(folder + "copy"), "old") << planted.name.toStdString();
        }
    }
    EXPECT_EQ(ReadPlainFile(folder + "private", 9), std::nullopt);
    EXPECT_EQ(ReadPlainFile(folder + "private", 10), "mine alone");
    EXPECT_EQ(ReadPlainFile(folder + "missing", 100), std::nullopt);

    // A file that all may read, in a folder that only its owner may enter, is copied as the owner's alone.
    const QFile::Permissions opened =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const QString& above : {temporary.path(), folder})
        QFile::setPermissions(above, opened);
    QDir().mkpath(folder + "closed");
    WriteFile(folder + "closed/diary", "dear diary");
    QFile::setPermissions(folder + "closed/diary",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::link(folder + "closed/diary", folder + "diary.jpg");
    constexpr auto Owners = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    for (const auto& [isClosed, rights] : std::vector<std::pair<bool, QFile::Permissions>>{
             {true, Owners}, {false, Owners | QFile::ReadGroup | QFile::ReadOther}}) {
        QFile::setPermissions(folder + "closed",
                              isClosed ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner : opened);
        QFile::remove(folder + "copy");
        CopyFileOver(folder + "diary.jpg", folder + "copy");
        EXPECT_EQ(QFile::permissions(folder + "copy"), rights) << isClosed;
    }
    // A name that no longer leads to the opened file tells nothing of who could reach it.
    QFile diary(folder + "closed/diary");
    ASSERT_TRUE(diary.open(QIODevice::ReadOnly));
    QFile::remove(folder + "closed/diary");
    QFile::setPermissions(folder + "closed", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ExeGroup | QFile::ExeOther);
    CopyFileOver("/proc/self/fd/" + QString::number(diary.handle()), folder + "copy");
    EXPECT_EQ(QFile::permissions(folder + "copy"), Owners);

    // A file whose reading fails part way is not copied cut short.
    WriteFile(folder + "copy", "old");
    EXPECT_EQ(ErrorOf([&] { CopyFileOver("/proc/self/mem", folder + "copy"); }), ErrorNumber::PathAccess);
    EXPECT_EQ(ReadFile(folder + "copy"), "old");
}

// Two users of one share: whoever the source, through its folders, kept out is kept out of the copy,
// and the copy's group may do what everyone else may. Groups are given by number, as root may.
TEST_F(SystemTest, ACopyGivesNobodyARightThatTheSourceDenied)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give files the groups of others";
    constexpr gid_t Share = 4001, Private = 4002, Root = 0;
    constexpr int NoList = -1;
    struct Case {
        mode_t folderRights;
        gid_t folderGroup;
        mode_t fileRights;
        gid_t fileGroup;
        gid_t copyGroup;
        mode_t copyRights;
        const char* what;
        int folderNames = NoList; // the rights that an access list of the folder gives one more user
        int fileNames = NoList;
    };
    const std::vector<Case> cases{
        {02775, Share, 0664, Share, Share, 0664, "made in the share, copied into it"},
        {02775, Share, 0664, Share, Private, 0644, "made in the share, copied home"},
        {02775, Share, 0644, Private, Share, 0644, "moved in from home"},
        {0755, Root, 0755, Root, Private, 0755, "a release of root's"},
        {0700, Private, 0755, Private, Private, 0700, "a release in a closed home"},
        {0750, Private, 0755, Private, Private, 0750, "a release its group may reach"},
        {0705, Share, 0644, Share, Private, 0600, "a folder that shuts out its own group"},
        {0755, Share, 0604, Share, Private, 0600, "a file that shuts out its own group"},
        {0755, Share, 0604, Share, Share, 0600, "the same, copied into that group"},
        {0750, Share, 0640, Share, Share, 0640, "for its group alone"},
        {0750, Share, 0640, Share, Private, 0600, "for its group alone, copied out of it"},
        {0751, Private, 0644, Share, Share, 0644, "a folder of another group that all may pass"},
        {0750, Private, 0644, Share, Share, 0600, "a folder of another group that only it may pass"},
        {02775, Share, 0644, Share, Share, 0600, "a file whose list shuts a user out", NoList, 0},
        {0755, Share, 0644, Share, Share, 0600, "a folder whose list shuts a user out", 04, NoList},
        {02775, Share, 0664, Share, Share, 0644, "a file whose list lets a user write", NoList, 06},
    };
    const mode_t mask = umask(0);
    const auto restore = qScopeGuard([mask] { umask(mask); });
    chmod(QFile::encodeName(temporary.path()).constData(), 0711);
    chmod(QFile::encodeName(folder).constData(), 0711);
    for (const Case& row : cases) {
        const QByteArray share = QFile::encodeName(folder + "share");
        const QByteArray copies = QFile::encodeName(folder + "copies");
        QDir(folder + "share").removeRecursively();
        QDir(folder + "copies").removeRecursively();
        ASSERT_EQ(mkdir(share.constData(), 0700), 0);
        ASSERT_EQ(mkdir(copies.constData(), 0700), 0);
        WriteFile(folder + "share/picture", "picture");
        ASSERT_EQ(chown(share + "/picture", 0, row.fileGroup), 0);
        ASSERT_EQ(chmod(share + "/picture", row.fileRights), 0);
        ASSERT_EQ(chown(share.constData(), 0, row.folderGroup), 0);
        ASSERT_EQ(chmod(share.constData(), row.folderRights), 0);
        const auto list = [](const QByteArray& path, mode_t mode, int rights) {
            return rights == NoList || GiveAnotherUser(QFile::decodeName(path), mode, mode_t(rights));
        };
        ASSERT_TRUE(list(share, row.folderRights, row.folderNames)) << row.what;
        ASSERT_TRUE(list(share + "/picture", row.fileRights, row.fileNames)) << row.what;
        ASSERT_EQ(chown(copies.constData(), 0, row.copyGroup), 0);
        ASSERT_EQ(chmod(copies.constData(), 02755), 0);
        for (const QString& copy : {folder + "copies/streamed", folder + "copies/written"}) {
            if (copy.endsWith("streamed"))
                CopyFileOver(folder + "share/picture", copy);
            else
                WriteCopy(*ReadFileToCopy(folder + "share/picture", 100), copy);
            struct stat facts {};
            ASSERT_EQ(stat(QFile::encodeName(copy).constData(), &facts), 0);
            EXPECT_EQ(facts.st_gid, row.copyGroup) << row.what;
            EXPECT_EQ(facts.st_mode & 07777, row.copyRights)
                << row.what << ": " << std::oct << (facts.st_mode & 07777) << " for " << row.copyRights;
        }
    }
}

// What is looked at is what gets copied, and a file larger than it may be is refused before it is read.
TEST_F(SystemTest, AFileReadToCopyIsCopiedAsReadAndAHugeOneIsNotRead)
{
    WriteFile(folder + "cover.jpg", "looked at");
    const auto cover = ReadFileToCopy(folder + "cover.jpg", 100);
    ASSERT_TRUE(cover);
    WriteFile(folder + "cover.jpg", "swapped meanwhile");
    WriteCopy(*cover, folder + "copy.jpg");
    EXPECT_EQ(ReadFile(folder + "copy.jpg"), "looked at");

    const QString huge = folder + "huge.jpg";
    WriteFile(huge, "");
    ASSERT_TRUE(QFile::resize(huge, qint64(1) << 30));
    const auto bytesRead = [] {
        QFile io("/proc/self/io");
        return io.open(QIODevice::ReadOnly) ? io.readAll().split('\n').value(0).mid(7).toLongLong() : -1;
    };
    const qint64 before = bytesRead();
    EXPECT_EQ(ReadPlainFile(huge, 1 << 20), std::nullopt);
    EXPECT_EQ(ReadFileToCopy(huge, 1 << 20), std::nullopt);
    EXPECT_LT(bytesRead() - before, 1 << 16);
}

// Where /proc is not mounted, a file cannot be named after it was written without one, so it is
// written under a name of its own beside the final one.
TEST_F(SystemTest, AFileIsReplacedWhereProcIsNotMounted)
{
    WriteFile(folder + "source", "copied");
    WriteFile(folder + "file", "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t user = getuid();
        const gid_t group = getgid();
        if (unshare(CLONE_NEWNS | (user == 0 ? 0 : CLONE_NEWUSER)) != 0)
            _exit(2);
        if (user != 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << user << ' ' << user << " 1";
            std::ofstream("/proc/self/gid_map") << group << ' ' << group << " 1";
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            _exit(2);
        try {
            ReplaceFile(folder + "file", "replaced");
            CopyFileOver(folder + "source", folder + "copy");
        } catch (const Error&) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "this machine lets no test unmount /proc";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(folder + "file"), "replaced");
    EXPECT_EQ(ReadFile(folder + "copy"), "copied");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(SystemTest, OnlyTheProductsOwnProgramsAreHandedItsSecrets)
{
    // Each stand-in tells what it was given, beside itself.
    for (const QString& name : QStringList{"program", "xdg-open"}) {
        WriteFile(folder + name, "#!/bin/sh\nenv >\"$0.part\" && mv \"$0.part\" \"$0.told\"\n");
        QFile::setPermissions(folder + name, QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder) + ':' + path);
    qputenv("PLATTERBOOKS_CONTROL_PASSWORD", "my own");
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        qunsetenv("PLATTERBOOKS_CONTROL_PASSWORD");
    });

    DesktopShell shell({"PLATTERBOOKS_CONTROL_PASSWORD"});
    const std::vector<std::tuple<QString, std::function<bool()>, bool>> cases{
        {"program", [&] { return shell.Start(folder + "program", {}, Kin::Stranger); }, false},
        {"program", [&] { return shell.Start(folder + "program", {}, Kin::Own); }, true},
        {"xdg-open", [&] { return shell.Open("https://example.org/"); }, false},
    };
    for (const auto& [standIn, start, isHanded] : cases) {
        const QString told = folder + standIn + ".told";
        QFile::remove(told);
        ASSERT_TRUE(start()) << standIn << isHanded;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(told); }, 20'000)) << standIn;
        EXPECT_EQ(ReadFile(told).contains("PLATTERBOOKS_CONTROL_PASSWORD=my own"), isHanded) << standIn;
    }
}

TEST_F(SystemTest, RegistryNamesIgnoreCaseAndKeysNest)
{
    const auto machine = RegistryRoot::LocalMachine;
    registry.SetRegistryValue(machine, "SOFTWARE\\Maker\\1.0\\Deep", "Path", "/a=b/é");
    registry.SetRegistryValue(machine, "SOFTWARE\\Maker\\1.01", "Empty", "");
    registry.SetRegistryValue(machine, "SOFTWARE\\Maker\\1.01", "Lines", "a\n[SOFTWARE\\Maker\\Forged]");

    EXPECT_EQ(registry.GetRegistryValue(machine, "software\\MAKER\\1.0\\deep\\", "PATH"), QString("/a=b/é"));
    EXPECT_EQ(registry.GetRegistryValue(machine, "SOFTWARE\\Maker\\1.01", "Empty"), QString());
    EXPECT_FALSE(registry.GetRegistryValue(RegistryRoot::CurrentUser, "SOFTWARE\\Maker\\1.01", "Empty"));
    EXPECT_EQ(registry.Subkeys(machine, "SOFTWARE\\Maker").size(), 2);

    registry.DeleteKey(machine, "SOFTWARE\\Maker\\1.0");
    EXPECT_EQ(registry.Subkeys(machine, "SOFTWARE\\Maker"), QStringList{"1.01"});
}

TEST_F(SystemTest, ASettingsFileKeepsWhatItsOwnerWroteAndIsNotOverwrittenUnread)
{
    const QString file = temporary.filePath("registry/user.ini");
    const auto user = RegistryRoot::CurrentUser;
    WriteFile(file, "; caf\xE9\r\n[Zed]\n; Size=0\nSize = 1\nOther = 2\n\n; next\n[Old]\nA=1\n[Able]\nB=2");
    registry.SetRegistryValue(user, "zed", "Size", "3");
    registry.SetRegistryValue(user, "Zed", "More", "4");
    registry.SetRegistryValue(user, "New", "C", "5");
    registry.DeleteKey(user, "Old");
    const QByteArray expected =
        "; caf\xE9\r\n[Zed]\n; Size=0\nSize=3\nOther = 2\nMore=4\n\n; next\n[Able]\nB=2\n\n[New]\nC=5\n";
    EXPECT_EQ(ReadFile(file), expected);

    {
        const WithoutRoot plainUser(temporary.path());
        QFile::setPermissions(file, QFile::WriteOwner);
        EXPECT_FALSE(registry.SetRegistryValue(user, "New", "C", "6"));
        QFile::setPermissions(file, QFile::ReadOwner);
    }
    EXPECT_EQ(ReadFile(file), expected);
}

TEST_F(SystemTest, AFullDiskIsCalledThatAndLeavesTheOldFile)
{
    WriteFile(folder + "source", QByteArray(5000, 'x'));
    WriteFile(folder + "file", "old");
    const FullDisk room(1000);
    EXPECT_EQ(ErrorOf([&] { ReplaceFile(folder + "file", QByteArray(1001, 'x')); }), ErrorNumber::DiskFull);
    EXPECT_EQ(ErrorOf([&] { CopyFileOver(folder + "source", folder + "file"); }), ErrorNumber::DiskFull);
    EXPECT_EQ(ReadFile(folder + "file"), "old");
}

TEST_F(SystemTest, AnErrorIsReportedOnceUnderTheInnermostNameAndEndsTheRun)
{
    QStringList reports;
    lifetime.SetFatalReport([&](const Error& error, const QString&) { reports << error.Procedure(); });
    const auto fail = [] { throw Error(ErrorNumber::TypeMismatch, "Type mismatch"); };

    lifetime.Guard("Outer", {}, [&] {
        lifetime.Guard("Handler", {}, [&] { InProcedure("Inner", fail); });
        fail();
    });
    lifetime.Guard("Later", {}, [] { FAIL() << "A handler ran after the end"; });

    EXPECT_EQ(reports, QStringList{"Inner"});
    EXPECT_EQ(lifetime.ExitCode(), EXIT_FAILURE);
}

TEST_F(SystemTest, TheFilesAreClosedOnlyWhenEveryGuardHasUnwound)
{
    QStringList steps;
    QObject::connect(&lifetime, &Lifetime::Ended, [&] { steps << "ended"; });
    QObject::connect(&lifetime, &Lifetime::ClosingFiles, [&] { steps << "closed"; });
    lifetime.Guard("Outer", {}, [&] {
        const auto outer = qScopeGuard([&] { steps << "outer"; });
        lifetime.Guard("Inner", {}, [&] {
            const auto inner = qScopeGuard([&] { steps << "inner"; });
            lifetime.End(3);
        });
        lifetime.UnwindIfEnded();
    });
    EXPECT_EQ(steps.join(' '), "inner ended outer closed");
    EXPECT_EQ(lifetime.ExitCode(), 3);
}

TEST_F(SystemTest, OnlyOneCopyRunsInAFolder)
{
    using enum SingleInstance::Outcome;
    auto first = std::make_unique<SingleInstance>(folder);
    ASSERT_EQ(first->Claim(), Claimed);
    QSignalSpy asked(first.get(), &SingleInstance::AnotherCopyStarted);

    EXPECT_FALSE(SingleInstance(folder).TryClaim());
    EXPECT_EQ(SingleInstance(folder).Claim(), CopyRunning);
    EXPECT_TRUE(asked.wait());
    EXPECT_EQ(SingleInstance(MakeFolder("Elsewhere")).Claim(), Claimed);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temporary.path()));
    EXPECT_FALSE(SingleInstance(folder).TryClaim());
    qputenv("XDG_RUNTIME_DIR", runtime);
    first.reset();

    // An update holds the folder, and answers nobody.
    SingleInstance update(folder);
    ASSERT_TRUE(update.TryClaim());
    EXPECT_EQ(SingleInstance(folder).Claim(), Busy);
}

TEST_F(SystemTest, AFolderLockLeavesNoFileWhereOthersCanWriteAndNoneOfTheirsKeepsTheOwnerOut)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temporaryFolder = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", temporaryFolder);
    });
    // Qt refuses both the runtime folder that it is given and the one it would fall back on.
    constexpr auto Open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                          QFile::WriteOther | QFile::ExeOther;
    const QString open = MakeFolder("Open");
    const QString fallback = open + "runtime-" + QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
    ASSERT_TRUE(QDir().mkdir(fallback));
    QFile::setPermissions(open, Open);
    QFile::setPermissions(fallback, Open);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    qputenv("TMPDIR", QFile::encodeName(open));
    const QStringList before = QDir("/").entryList({"platterbooks-*"}, QDir::AllEntries | QDir::System);
    {
        SingleInstance lock(folder);
        ASSERT_EQ(lock.Claim(), SingleInstance::Outcome::Claimed);
        EXPECT_EQ(QDir(fallback).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_EQ(QDir("/").entryList({"platterbooks-*"}, QDir::AllEntries | QDir::System), before);
        for (const QFileInfo& made :
             QDir(open).entryInfoList({"platterbooks-*"}, QDir::AllEntries | QDir::System))
            EXPECT_EQ(made.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(SingleInstance(folder).Claim(), SingleInstance::Outcome::CopyRunning);
    }
    qputenv("XDG_RUNTIME_DIR", runtime);

    // Another user who can write the folder plants a lock file and holds it.
    const QString planted = folder + ".platterbooks.lock";
    QFile::remove(planted);
    QFile theirs(planted);
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user takes root";
    ASSERT_EQ(fchown(theirs.handle(), 65534, 65534), 0);
    ASSERT_EQ(flock(theirs.handle(), LOCK_EX), 0);
    EXPECT_EQ(SingleInstance(folder).Claim(), SingleInstance::Outcome::Claimed);
}
