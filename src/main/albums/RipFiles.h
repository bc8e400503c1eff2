// The files of a ripped disc, which are named "number title.mp3".
#pragma once

#include <QStringList>

#include <optional>

struct RipName {
    int TrackNumber = 0;
    QString Title;
    bool operator==(const RipName&) const = default;
};

// Nothing when the text before the first blank is not a number.
std::optional<RipName> ParseRipName(const QString& fileName);

// Whether the title is one that a ripping program makes up for a disc that it does not know.
bool IsGenericTitle(const QString& title);

// The full paths of the folder's MP3 files, in name order. An empty folder name gives none.
QStringList RipFiles(const QString& folder);

// The full path of the first file whose name begins with the track's number; empty when there is none.
QString GetTrackFileName(const QString& folder, int trackNumber);
