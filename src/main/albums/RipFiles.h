// The files of a ripped disc, whose names are an optional disc prefix, the track's number, a separator
// and the title: "01 Title.mp3", "01 - Title.mp3", "2-01_Title.mp3", "201 Title.mp3".
#pragma once

#include <QMap>
#include <QStringList>

#include <optional>

struct RipName {
    int TrackNumber = 0;
    QString Title;      // Empty when the name has none.
    int DiscNumber = 1; // 1 without a prefix
    bool operator==(const RipName&) const = default;
};

// Nothing unless the name begins with a number. The names of the whole folder tell whether
// "01-12 Bars" is of disc 1 or is track 1.
std::optional<RipName> ParseRipName(const QString& fileName, const QStringList& folderNames = {});

// Whether the title is one that a ripping program makes up for a disc that it does not know: the word
// "Track" and a number alone, such as "Track 01" or "track7". "Bonus Track 1 (Demo)" is a title.
bool IsGenericTitle(const QString& title);

// The full paths of the folder's MP3 files, in name order. An empty folder name gives none.
QStringList RipFiles(const QString& folder);

// The names of those of a folder's files that begin with a number, by path.
QMap<QString, RipName> RipNames(const QStringList& paths);

// Those of a folder's files that are tracks of the disc, by path. The prefixes count only where
// they differ, since one disc of a set may be catalogued under any number, or where the folder is
// shared with another disc of the album, which takes the files of its own number.
QMap<QString, RipName> TracksOfDisc(const QStringList& paths, int disc, bool isShared = false);

// Of the tracks that have a title, those whose number another one has too, by path in name order.
QStringList SharingATrackNumber(const QMap<QString, RipName>& tracks);

// The full path of the track's first file; empty when there is none. `isShared` as for TracksOfDisc.
QString GetTrackFileName(const QString& folder, int disc, int trackNumber, bool isShared = false);
