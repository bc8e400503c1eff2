// What an update does to the control database and to the catalogue. Failures are thrown as Error.
#pragma once

#include "common/ProgramLog.h"
#include "main/database/ControlDatabase.h"

// The catalogue file that a connection string names.
QString CatalogueFile(const QString& connectString);

// The catalogue that an installation uses: one that has never run will take the file beside it.
QString CatalogueConnection(const QString& stored, const QString& programFolder);

// The settings record of the control database in `controlPath`.
INIData GetUserInfo(const QString& controlPath);

// Stores the version in the settings record; the rest of it stays as it is.
void UpdateINIFile(const QString& controlPath, Version version);

// Makes a new control database the user's own, for an update and an installation alike: it gets their
// password and, where `installedPath` exists, their names, connection, options and choice of data
// providers. Its version, the maker's addresses and the providers' rows stay its own.
void CarrySettingsOver(const QString& installedPath, const QString& newPath);

// Logs which catalogue file would be examined. Its text columns all take an empty text already.
void SetAllowZeroLength(int providerIndex, const QString& connectString, ProgramLog& log);

enum class Updates { NoneDue, Made, LeftToTheServer };

// Runs the statements of the table DatabaseUpdates that are newer than `installed` on the catalogue:
// all of them or none. The catalogue remembers their versions, so that an update which is repeated,
// or run from a second computer, does not run them again. A server's catalogue is never touched.
// `beforeChange` is called when statements are about to run and nobody else can save.
Updates MakeServerUpdates(const QString& controlPath, Version installed, const QString& connectString,
                          ProgramLog& log, const std::function<void()>& beforeChange);
