#include "main/tools/TapeLayout.h"

#include <cmath>
#include <limits>

// The counter counts turns of the take-up reel, which slows as it fills. So playing time is a parabola
// in the reading, t = a c² + b c, and the two measurements fix a and b.
int CalculateTapeIndex(TapeTime elapsed, CounterReadings counter)
{
    const double r10 = counter.At10Minutes;
    const double r20 = counter.At20Minutes;
    const auto determinant = float(r10 * r20 * (r20 - r10));
    if (determinant == 0)
        return 0;

    const double a = float((20 * r10 - 10 * r20) / determinant);
    const double b = float((10 * r20 * r20 - 20 * r10 * r10) / determinant);
    const double t = std::chrono::duration<float, std::ratio<60>>(elapsed).count();
    const double reading = a == 0 ? t / b : (std::sqrt(b * b + 4 * a * t) - b) / (2 * a);

    const bool hasValue = std::abs(reading) <= std::numeric_limits<qint16>::max(); // false for NaN too
    return hasValue ? int(std::nearbyint(reading)) : 0;
}

QList<TapeRow> LayOutTape(const QList<TapeTime>& tracks, const TapeKind& tape, TapePosition position)
{
    QList<TapeRow> rows;
    const auto append = [&](std::optional<qsizetype> track, TapeTime length) {
        rows << TapeRow{position.Side, ++position.LastTrack, track, length,
                        CalculateTapeIndex(position.Elapsed, tape.Counter)};
        position.Elapsed += length;
    };
    const auto closeSide = [&] {
        if (position.Elapsed <= tape.SideLength)
            append(std::nullopt, tape.SideLength - position.Elapsed);
        position = {.Side = position.Side + 1};
    };

    for (qsizetype track = 0; track < tracks.size(); ++track) {
        if (position.Elapsed + tracks[track] > tape.SideLength)
            closeSide();
        append(track, tracks[track]);
    }
    closeSide();
    return rows;
}
