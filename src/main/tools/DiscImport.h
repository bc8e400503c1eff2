// Stores what a CD database knows about a disc: its tracks, and what the album may take over.
#pragma once

#include "platform/data/Connection.h"
#include "platform/disc/CdBase.h"

#include <limits>

// What an import hands back to the album's window.
struct ImportedDisc {
    QString ImportDiscID;
    QString ImportArtist;
    QString ImportTitle;
    QString ImportYear; // four digits, as a release date takes them, or empty
    QString ImportGenre;
    std::optional<int> ImportCategory; // a CDType.Type
};

// The album's next free disc number.
int getDiscNo(Connection& catalogue, const QString& cdNumber);

// The first category whose description begins with the genre; an empty genre has none.
std::optional<int> GetCategoryID(Connection& catalogue, const QString& genre);

// How long the album window's fields let the imported texts be; a field without a size takes any.
struct ImportSizes {
    qsizetype Title = std::numeric_limits<qsizetype>::max();
    qsizetype Artist = std::numeric_limits<qsizetype>::max();
    qsizetype TrackTitle = std::numeric_limits<qsizetype>::max();
    qsizetype TrackArtist = std::numeric_limits<qsizetype>::max();
};

struct ImportTarget {
    QString CDNumber;
    QString UPCCode;
    int DiscNumber = 0;
    ImportSizes Sizes;
};

// Adds all the disc's tracks, or none.
ImportedDisc ImportDisc(Connection& catalogue, const ImportTarget& target, const DiscInfo& disc);
