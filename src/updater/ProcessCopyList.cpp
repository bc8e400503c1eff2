// Copy-list mode: installs the files that the main program listed before it ended.

#include "common/BuildSettings.h"
#include "common/CopyList.h"
#include "platform/system/Paths.h"
#include "updater/DatabaseWork.h"
#include "updater/StagedFiles.h"
#include "updater/Updater.h"

#include <QFileInfo>

void ProcessCopyList(Updater& updater)
{
    const QString& folder = updater.Facts.ProgramFolder;
    const QString listPath = updater.FindDatFile(QString(ProductName) + CopyListEnding);
    if (listPath.isEmpty())
        updater.RefuseMissingFile(folder + "*.dat");

    CopyList list;
    updater.Insist({}, [&] { list = ParseCopyList(ReadTextFile(listPath)); });

    // The list is named after the program that wrote it.
    StagedFiles files(folder, QFileInfo(listPath).completeBaseName(), updater.Log);
    for (const FileCopy& copy : std::as_const(list)) {
        updater.ShowProgress(copy.Destination);
        updater.Insist({}, [&] { files.Add(copy.Source, copy.Destination); });
    }
    updater.Insist({}, [&] { files.Install(); });
    updater.Insist({}, [&] {
        if (QFile file(listPath); !file.remove())
            throw Error(ErrorNumber::PathAccess, file.errorString() + ": '" + listPath + "'");
    });

    SetAllowZeroLength(0, {}, updater.Log);
    updater.Succeed(files.Notes());
}
