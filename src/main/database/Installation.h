// What the installer has recorded in the registry, and how the program takes it over.
#pragma once

#include "common/ProgramLog.h"
#include "main/database/ControlDatabase.h"

class Registry;

// Copies the registered user and company into the settings row, and removes the records of other versions.
void SetUserInfo(ControlDatabase& control, Registry& registry, const ProgramFacts& facts);

// Records the program as installed from `source`. The two names are used only where none is
// registered yet. False when the record cannot be written.
bool RecordInstallation(Registry& registry, const ProgramFacts& facts, const QString& source,
                        const QString& user, const QString& company);

// After an update: the record becomes that of this version, unless it is another folder's.
// False when it cannot be written.
bool CarryRecordOver(Registry& registry, const ProgramFacts& facts);

// The message to show when the network edition requires other data-access components than those
// installed; it has been logged. Empty when they match, do not matter or cannot be determined.
QString ValidateMDACVersion(const INIData& settings, const Registry& registry, ProgramLog& log);
