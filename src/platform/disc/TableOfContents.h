// Where the tracks of a CD lie, and what follows from that alone.
#pragma once

#include <QList>
#include <QString>

constexpr int FramesPerSecond = 75;

// Positions are frames from the very start of the disc, so the first track is usually at 150.
struct TableOfContents {
    QList<int> TrackStarts; // never empty
    int LeadOut = 0;
    bool EndsWithData = false; // an enhanced CD: the last track is not music
};

// The eight hexadecimal digits under which CD databases file the disc.
QString DiscId(const TableOfContents& disc);

// The length of each track in whole seconds, leaving out an enhanced CD's data track.
QList<int> PlayingSeconds(const TableOfContents& disc);
