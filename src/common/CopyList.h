// The list of files that the main program leaves for the updater to copy: a line for each file,
// with its source, a comma and its destination. A path that could be misread stands in quotes.
#pragma once

#include <QList>
#include <QString>

// The program that works a copy list off, and the ending of the list's file.
inline constexpr char UpdaterName[] = "Quillmend";
inline constexpr char CopyListEnding[] = ".dat";

struct FileCopy {
    QString Source;
    QString Destination;

    bool operator==(const FileCopy&) const = default;
};

using CopyList = QList<FileCopy>;

QString FormatCopyList(const CopyList& list);

// Skips empty lines. Throws Error for a line that is not two paths.
CopyList ParseCopyList(const QString& text);
