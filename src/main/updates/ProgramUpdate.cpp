#include "main/updates/ProgramUpdate.h"

#include "common/CopyList.h"
#include "main/database/Catalogue.h"
#include "platform/data/FileDatabase.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <QFileInfo>

namespace {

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

} // namespace

void RunProgramUpdate(const Host& host, const ProgramFacts& facts, const QString& title,
                      const ReleaseFolders& folders, FullInstall fullInstall)
{
    InProcedure("RunProgramUpdate", [&] {
        const QString& name = facts.ProgramName;
        const QString folder = ReleaseFolder(folders, host.Registry, name);
        // It is only copied from there, and some shares show no run bits.
        const QString program = FindPath(folder + name);
        const QString updater = FindProgram(facts.ProgramFolder + UpdaterName);
        if (fullInstall == FullInstall::Yes || !QFileInfo(program).isFile() || updater.isEmpty() ||
            IsSameFile(program, facts.ProgramFolder + name))
            return OfferInstaller(host, name, title, folder);

        host.Dialogs.MsgBox(name +
                                " will be updated to the current version automatically.\n"
                                "Re-run the application to use the new program version.\n\n" +
                                Footer(name),
                            Box::Information, title);
        ReplaceFile(facts.ProgramFolder + name + CopyListEnding,
                    FormatCopyList(ListRelease(program, facts)).toUtf8());
        HandOverTo(updater, Kin::Own, host);
    });
}
