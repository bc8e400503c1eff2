#include "main/updates/ProgramUpdate.h"

#include "common/CopyList.h"
#include "main/database/Catalogue.h"
#include "platform/data/FileDatabase.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString UserName(uid_t user)
{
    const passwd* entry = getpwuid(user);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(user);
}

// The accounts besides the user and root that a group's entry names, and those whose first group it is.
QStringList OthersIn(gid_t group)
{
    QStringList members;
    if (const struct group* entry = getgrgid(group)) {
        for (char** name = entry->gr_mem; *name; ++name)
            members << QString::fromLocal8Bit(*name);
    }
    setpwent();
    while (const passwd* account = getpwent()) {
        if (account->pw_gid == group)
            members << QString::fromLocal8Bit(account->pw_name);
    }
    endpwent();
    members.removeDuplicates();
    members.removeIf([](const QString& name) {
        const passwd* account = getpwnam(QFile::encodeName(name).constData());
        return account && (account->pw_uid == 0 || account->pw_uid == geteuid());
    });
    return members;
}

// Who besides the user and root could change a file or folder, in words; nothing when no one could.
// A group that names no other account is the user's own, unless an access list gives its rights to
// others too. A folder above that others may write but that keeps their hands off the names of others,
// as /tmp does, holds the path safely all the same.
std::optional<QString> OthersWhoCanChange(const QString& path, const struct stat& info, bool isAbove)
{
    if (info.st_uid != 0 && info.st_uid != geteuid())
        return "belongs to " + UserName(info.st_uid);
    if (isAbove && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX))
        return std::nullopt;
    if (info.st_mode & S_IWOTH)
        return QString("can be written by everyone");
    if (!(info.st_mode & S_IWGRP))
        return std::nullopt;
    if (HasAccessList(path))
        return QString("can be written by those that its access list names");
    const QStringList others = OthersIn(info.st_gid);
    if (others.isEmpty())
        return std::nullopt;
    const struct group* entry = getgrgid(info.st_gid);
    const QString name = entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(info.st_gid);
    return "can be written by the members of the group " + name + ": " + others.join(", ");
}

// The first part of a path, from the file up, that someone else could change, and who could; nothing
// when none is. Whoever can change a file or a folder above it can put something else in its place.
std::optional<QString> StrangerTo(const QString& path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return "'" + path + "' could not be found";
    for (QString part = real;; part = QFileInfo(part).path()) {
        struct stat info {};
        if (lstat(QFile::encodeName(part).constData(), &info) != 0)
            return "'" + part + "' could not be found";
        if (const auto who = OthersWhoCanChange(part, info, part != real))
            return "'" + part + "' " + *who;
        if (part == "/")
            return std::nullopt;
    }
}

// Returns whether the program may take files from `path`, and otherwise says why not.
bool IsTrusted(const Host& host, const QString& title, const QString& folder, const QString& path)
{
    const auto stranger = StrangerTo(path);
    if (!stranger)
        return true;
    host.Dialogs.MsgBox("No update is taken from '" + folder + "': " + *stranger +
                            ".\n\nA release folder, the folders above it and the files that are copied "
                            "must belong to you or to root, and no one else may write them. Have whoever "
                            "prepares the releases give them to you or to root, writable by their owner "
                            "alone, and start the program again.",
                        Box::Exclamation, title);
    return false;
}

QString ReleaseFolder(const ReleaseFolders& folders, const Registry& registry, const QString& programName)
{
    const QString network = WithSeparator(folders.NetworkFolder.isEmpty()
                                              ? registry.GetSetting(programName, DirectoriesSection, "NDIR")
                                              : folders.NetworkFolder);
    // For a catalogue on a server this is the server's name, which is no folder.
    return network.startsWith('/') ? network : WithSeparator(folders.UpdateFolder);
}

// A release folder may also hold a shared catalogue, copies of it under any name, a journal of a save
// that someone is making in it just now, and a program folder's lock: none of them is the program's.
// Of the databases, only the control database comes with a release.
bool IsProgramFile(const QString& folder, const QString& name, const QString& controlDatabase)
{
    if (!IsPlainFileName(name) || name.startsWith('.') || name.endsWith(JournalEnding) ||
        name.endsWith(".mdb", Qt::CaseInsensitive))
        return false;
    QFile file(folder + name);
    const bool isDatabase =
        file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
    return !isDatabase || name.compare(controlDatabase, Qt::CaseInsensitive) == 0;
}

CopyList ListRelease(const QString& program, const ProgramFacts& facts)
{
    const QString folder = FolderOf(program);
    CopyList list{{program, facts.ProgramFolder + facts.ProgramName}};
    for (const QString& name : ListFiles(folder)) {
        const FileCopy copy{folder + name, facts.ProgramFolder + name};
        if (copy.Source != program && IsProgramFile(folder, name, facts.ProgramName + ".cfg") &&
            !IsSameFile(copy.Source, copy.Destination))
            list << copy;
    }
    return list;
}

QString Footer(const QString& programName)
{
    return "Contact Information Services if " + programName + " fails to start properly\n" + programName +
           " is terminating";
}

[[noreturn]] void HandOverTo(const QString& program, Kin kin, const Host& host)
{
    host.Lifetime.CloseAllFiles();
    if (!host.Shell.Start(program, {}, kin))
        throw Error(ErrorNumber::PathAccess, "Unable to start '" + program + "'");
    host.Lifetime.End();
}

void OfferInstaller(const Host& host, const QString& programName, const QString& title, const QString& folder)
{
    const QString lastResort = folder + "Setup/Setup";
    QString installer = FindProgram(folder + "Setup/Disk1/Setup");
    if (installer.isEmpty())
        installer = FindProgram(lastResort);
    if (!installer.isEmpty() && !IsTrusted(host, title, folder, installer))
        return;
    if (installer.isEmpty()) {
        host.Dialogs.MsgBox("Unable to locate the Setup Installation file at '" + lastResort +
                                "'.\nA full installation must be done manually.",
                            Box::Information, title);
        return;
    }
    const QString question =
        "Respond 'YES' to run Install Shield to re-install the application for you.\n-or-\n"
        "Respond 'NO' to skip the installation process\n\nYou may re-run " +
        programName + " after the new installation is complete.\n\n" + Footer(programName);
    if (host.Dialogs.MsgBox(question, Box::YesNo, title) == Answer::Yes)
        HandOverTo(installer, Kin::Stranger, host);
}

// Returns false when the release folder holds no program to copy, or the updater is missing. Otherwise it
// either hands over to the updater or has said which file it would not take.
bool CopyRelease(const Host& host, const ProgramFacts& facts, const QString& title, const QString& folder)
{
    const QString& name = facts.ProgramName;
    // It is only copied from there, and some shares show no run bits.
    const QString program = FindPath(folder + name);
    const QString updater = FindProgram(facts.ProgramFolder + UpdaterName);
    if (!QFileInfo(program).isFile() || updater.isEmpty() || IsSameFile(program, facts.ProgramFolder + name))
        return false;
    const CopyList list = ListRelease(program, facts);
    for (const FileCopy& copy : list) {
        if (!IsTrusted(host, title, folder, copy.Source))
            return true;
    }

    host.Dialogs.MsgBox(name +
                            " will be updated to the current version automatically.\n"
                            "Re-run the application to use the new program version.\n\n" +
                            Footer(name),
                        Box::Information, title);
    ReplaceFile(facts.ProgramFolder + name + CopyListEnding, FormatCopyList(list).toUtf8());
    HandOverTo(updater, Kin::Own, host);
}

// The release folder by its real path, so that what was checked is what gets copied, or as named when
// it cannot be found. None, after a box that says why, when someone else could change what it holds.
std::optional<QString> ReleaseToTake(const Host& host, const ProgramFacts& facts, const QString& title,
                                     const ReleaseFolders& folders)
{
    const QString folder = ReleaseFolder(folders, host.Registry, facts.ProgramName);
    const QString found = FindPath(folder);
    if (found.isEmpty())
        return folder;
    if (!IsTrusted(host, title, folder, found))
        return std::nullopt;
    return WithSeparator(QFileInfo(found).canonicalFilePath());
}

} // namespace

void RunProgramUpdate(const Host& host, const ProgramFacts& facts, const QString& title,
                      const ReleaseFolders& folders, FullInstall fullInstall)
{
    InProcedure("RunProgramUpdate", [&] {
        const auto folder = ReleaseToTake(host, facts, title, folders);
        if (folder && (fullInstall == FullInstall::Yes || !CopyRelease(host, facts, title, *folder)))
            OfferInstaller(host, facts.ProgramName, title, *folder);
    });
}

void FinishProgramUpdate(const Host& host, const ProgramFacts& facts, const QString& title,
                         const ReleaseFolders& folders)
{
    InProcedure("FinishProgramUpdate", [&] {
        if (const auto folder = ReleaseToTake(host, facts, title, folders))
            CopyRelease(host, facts, title, *folder);
    });
}
