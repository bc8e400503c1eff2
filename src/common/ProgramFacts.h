// What a program knows about itself, gathered once when it starts.
#pragma once

#include "common/Version.h"

#include <QDateTime>

#include <optional>

struct ProgramFacts {
    QString ProgramFolder; // ends with a separator
    QString ProgramName;   // the program file's name
    QString ProgramTitle;
    QString CompanyName;
    Version ProgramVersion;
    QDateTime ProgramDate; // the program file's last change
    QString HelpFile;      // empty when there is none

    // The program's key below the machine root, and below that the installer's record of this version.
    QString ProgramKey() const;
    QString InstallationKey() const;
};

// The facts of the program in `programFile`. Throws Error when there is no such file.
ProgramFacts InitAppInfo(const QString& programFile, const QString& title);

// The version of a program that is not the running one. Nothing when the file is missing or names none.
std::optional<Version> ProgramFileVersion(const QString& programFile);

// The value whose presence in the installer's record marks a version as installed.
inline constexpr char InstalledMarker[] = "Installed";

// The key below the machine root whose value "Path" is the installed program's folder.
QString AppPathsKey(const QString& programName);
