#include "main/tools/TapeLayout.h"

#include "support/Testing.h"

using namespace std::chrono_literals;

namespace {

constexpr CounterReadings Measured{300, 550};

// "side.track:album track@index", or "side.track:free seconds@index".
QString Described(const QList<TapeRow>& rows)
{
    QStringList parts;
    for (const TapeRow& row : rows) {
        const QString what = row.AlbumTrack ? QString::number(*row.AlbumTrack)
                                            : QString("free %1").arg(row.Length.count() / 60.0);
        parts << QString("%1.%2:%3@%4").arg(row.Side).arg(row.TrackNumber).arg(what).arg(row.TapeIndex);
    }
    return parts.join(", ");
}

TEST(TapeLayout, TheCounterFollowsTheFittedCurve)
{
    const struct {
        CounterReadings Counter;
        TapeTime Elapsed;
        int Index;
    } cases[] = {
        {Measured, 0min, 0},        {Measured, 5min, 158},  {Measured, 10min, 300},
        {Measured, 15min, 430},     {Measured, 20min, 550}, {Measured, 45min, 1058},
        {{300, 600}, 45min, 1350}, // a linear counter
        {{0, 550}, 5min, 0},        {{300, 0}, 5min, 0},    {{300, 300}, 5min, 0},
        {{100, 400}, 45min, 0}, // beyond the top of the curve
        {{16000, 32000}, 45min, 0},
    };
    for (const auto& [counter, elapsed, index] : cases)
        EXPECT_EQ(CalculateTapeIndex(elapsed, counter), index)
            << counter.At20Minutes << ' ' << elapsed.count();
}

TEST(TapeLayout, FillsSideAfterSide)
{
    const struct {
        QString Case;
        QList<TapeTime> Tracks;
        QString Rows;
        TapePosition Start;
    } cases[] = {
        {"room to spare", {5min, 0min, 10min}, "1.1:0@0, 1.2:1@158, 1.3:2@158, 1.4:free 300@430"},
        {"ends with the side",
         {5min, 15min, 5min},
         "1.1:0@0, 1.2:1@158, 1.3:free 0@550, 2.1:2@0, 2.2:free 900@158"},
        {"three sides",
         {15min, 10min, 15min},
         "1.1:0@0, 1.2:free 300@430, 2.1:1@0, 2.2:free 600@300, 3.1:2@0, 3.2:free 300@430"},
        {"longer than a side",
         {5min, 21min, 0min},
         "1.1:0@0, 1.2:free 900@158, 2.1:1@0, 3.1:2@0, 3.2:free 1200@0"},
        {"added to side 2", {5min}, "2.4:0@300, 2.5:free 300@430", {2, 3, 10min}},
    };
    for (const auto& [name, tracks, rows, start] : cases)
        EXPECT_EQ(Described(LayOutTape(tracks, {20min, Measured}, start)), rows) << name;
}

TEST(TapeLayout, ManyOddLengthsStillEndExactlyWithTheSide)
{
    const QList<TapeRow> rows = LayOutTape(QList<TapeTime>(27, 100s), {.SideLength = 45min});
    EXPECT_EQ(Described(rows.last(2)), "1.27:26@0, 1.28:free 0@0");
}

} // namespace
