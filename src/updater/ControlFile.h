// Update.dat, which says what an update package is and which files it brings.
#pragma once

#include "common/Version.h"

#include <QStringList>

inline constexpr char ControlFileName[] = "Update.dat";

struct ControlFile {
    static constexpr int MostFiles = 11;

    QString ProgramName;
    Version NewVersion;
    Version MinOldVersion;
    QStringList FileCopyList;

    // Throws Error when the text lists more than MostFiles.
    static ControlFile Parse(const QString& text);
};

struct InstalledFile {
    QString Name; // empty when the entry cannot be installed
    bool IsProgram = false;
};

// What an entry of the file list becomes in the program folder: NAME.MD_ is NAME.mdb, NAME.CF_ is
// NAME.cfg and NAME.EX_ is the program NAME. Any other name that ends in "_" is refused, as is one
// that could leave the folder.
InstalledFile InstalledAs(const QString& entry);
