// Databases that live in one SQLite file.
#pragma once

#include "platform/data/Connection.h"

// While a save is under way, or after it was cut short, a file of this ending lies beside the database.
inline constexpr char JournalEnding[] = "-journal";

// Never creates or changes the file. Throws DatabaseNotFound, NotADatabase (an empty file too),
// ReadOnly (the file or its folder) or WrongPassword, with a text that names the file. A file without
// a password opens with any.
std::unique_ptr<Connection> OpenFileDatabase(const QString& path, const QString& password,
                                             std::chrono::milliseconds timeout = ConnectionTimeout);

// Makes a new file from a script in SQLite's own dialect. With a password, only the owner can read
// it. Refuses to touch an existing file, and leaves none behind when it fails.
void CreateFileDatabase(const QString& path, const QString& script, const QString& password = {});

// Gives an open file this password in place of the one it had, if any.
void SetFilePassword(Connection& file, const QString& password);

// Runs `work` as one transaction in which a table can be dropped and made anew without taking the
// rows that refer to it along. Throws RelatedRecordMissing, and changes nothing, when `work` leaves
// a row without its parent that had one.
void ChangeFileStructure(Connection& file, const std::function<void()>& work);
