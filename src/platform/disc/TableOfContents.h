// Where the tracks of a CD lie, and what follows from that alone.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

constexpr int FramesPerSecond = 75;

// Positions are frames from the very start of the disc, so the first track is usually at 150.
struct TableOfContents {
    QList<int> TrackStarts; // never empty
    int LeadOut = 0;
    QList<int> DataTracks; // the positions, from 0, of those that are not music
};

// The eight hexadecimal digits under which CD databases file the disc.
QString DiscId(const TableOfContents& disc);

// The length of each track of music in whole seconds, by its position on the disc.
QMap<int, int> PlayingSeconds(const TableOfContents& disc);
