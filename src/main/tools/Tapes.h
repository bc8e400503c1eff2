// The catalogue's cassettes: what is on them, and recording an album onto one.
#pragma once

#include "platform/data/Connection.h"

#include <array>

// When recording, an empty title or an invalid date leaves the stored one as it is.
struct TapeSide {
    QString Title;
    QDate Recorded;
    Value NoiseReduction; // a NoiseReduction.ID, or Null
};

using TapeSides = std::array<TapeSide, 2>;

// Statements that list the TapeNumber of tapes with nothing on them, and of those with a free end.
QString NewTapesSQL();
QString ExistingTapesSQL();

TapeSides ReadTapeSides(Connection& catalogue, const QString& tapeNumber);

enum class TapeBuild { Done, NoTapeSize, NoTracks };

// Records the album behind whatever the tape holds already. Writes everything or nothing.
TapeBuild BuildTape(Connection& catalogue, const QString& tapeNumber, const QString& cdNumber,
                    const TapeSides& sides);
