// Copy-list mode: installs the files that the main program listed before it ended.

#include "common/BuildSettings.h"
#include "common/CopyList.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "updater/DatabaseWork.h"
#include "updater/StagedFiles.h"
#include "updater/Updater.h"

#include <QFileInfo>

namespace {

// How long the program that started the updater may take to end.
constexpr std::chrono::seconds ProgramEndTimeout(10);

// The list names no version, so the new program file is asked.
void StoreVersion(Updater& updater, const QString& programName)
{
    const QString& folder = updater.Facts.ProgramFolder;
    const auto version = ProgramFileVersion(folder + programName);
    if (!version)
        return;
    updater.RecordVersion(folder, programName, *version);
    if (const QString control = FindPath(ControlDBPath(folder, programName)); !control.isEmpty())
        UpdateINIFile(control, *version);
}

} // namespace

QStringList ProcessCopyList(Updater& updater)
{
    const QString& folder = updater.Facts.ProgramFolder;
    const auto lock = updater.LockFolder(folder, ProgramEndTimeout);
    const QString listPath = updater.FindDatFile(QString(ProductName) + CopyListEnding);
    if (listPath.isEmpty())
        Updater::RefuseMissingFile(folder + "*.dat");

    CopyList list;
    updater.Insist({}, [&] { list = ParseCopyList(ReadTextFile(listPath)); });

    // The list is named after the program that wrote it.
    const QString programName = QFileInfo(listPath).completeBaseName();
    StagedFiles files(folder, programName, updater.Log);
    for (const FileCopy& copy : std::as_const(list)) {
        updater.ShowProgress(copy.Destination);
        updater.Insist({}, [&] { files.Add(copy.Source, copy.Destination); });
    }
    updater.Insist({}, [&] { files.Install(); });
    updater.Insist({}, [&] { StoreVersion(updater, programName); });
    updater.Insist({}, [&] {
        if (QFile file(listPath); !file.remove())
            throw Error(ErrorNumber::PathAccess, file.errorString() + ": '" + listPath + "'");
    });

    SetAllowZeroLength(0, {}, updater.Log);
    return files.Notes();
}
