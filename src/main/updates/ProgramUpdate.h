// Hands the program over to its updater, or to the installer, when a shared catalogue has moved on
// to a newer version.
#pragma once

#include "common/ProgramFacts.h"
#include "platform/system/Host.h"

enum class FullInstall : bool { No, Yes };

// Where the new version may lie. Either may be empty.
struct ReleaseFolders {
    QString NetworkFolder; // is preferred, also when only the registry remembers it
    QString UpdateFolder;
};

// Ends the run once it has started one of them. Returns when there is no installer, or the user declines it.
void RunProgramUpdate(const Host& host, const ProgramFacts& facts, const QString& title,
                      const ReleaseFolders& folders, FullInstall fullInstall);

// Finishes an update that was cut short once its release folder can be reached again. Returns without a
// word where the folder holds no release, and after a box that says why where it will not take one.
void FinishProgramUpdate(const Host& host, const ProgramFacts& facts, const QString& title,
                         const ReleaseFolders& folders);
