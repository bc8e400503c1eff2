// Lays an album's tracks on the sides of a cassette and works out what the deck's counter will show.
#pragma once

#include "main/database/Records.h"

#include <QList>

#include <optional>

// Sixtieths of a second, the finest unit that the tape tables store. Whole numbers, so that a track
// which ends exactly with the side is never pushed off it by rounding.
using TapeTime = Sixtieths;

// The counter after 10 and after 20 minutes of play; both 0 for a brand that was never measured.
struct CounterReadings {
    int At10Minutes = 0;
    int At20Minutes = 0;
};

struct TapeKind {
    TapeTime SideLength{};
    CounterReadings Counter;
};

// Where the next track goes.
struct TapePosition {
    int Side = 1;
    int LastTrack = 0;
    TapeTime Elapsed{};
};

struct TapeRow {
    int Side = 0;
    int TrackNumber = 0;
    std::optional<qsizetype> AlbumTrack; // none for the free end of a side
    TapeTime Length{};
    int TapeIndex = 0;
};

// The counter reading `elapsed` into a side; 0 when the readings allow none.
int CalculateTapeIndex(TapeTime elapsed, CounterReadings counter);

// A track that does not fit moves whole to the next side, however many sides that takes. Each side
// closes with a row for its free end, unless a single track has overrun it.
QList<TapeRow> LayOutTape(const QList<TapeTime>& tracks, const TapeKind& tape, TapePosition position = {});
