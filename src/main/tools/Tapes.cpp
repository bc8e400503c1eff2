#include "main/tools/Tapes.h"

#include "main/database/Records.h"
#include "main/tools/TapeLayout.h"
#include "platform/system/Error.h"

#include <algorithm>

namespace {

// The tape's side records, each with its brand's side length and counter readings.
Rows LoadTapes(Connection& catalogue, const QString& tapeNumber)
{
    return InProcedure("frmCreateTape:LoadTapes", [&] {
        return catalogue.Query(
            "SELECT Side, TapeManufacturer, SideTitle, DateRecorded, NoiseReduction, "
            "MinutesSide, Counter10MinReading, Counter20MinReading "
            "FROM (Tapes LEFT JOIN TapeManufacturers ON Tapes.TapeManufacturer = TapeManufacturers.ID) "
            "LEFT JOIN TapeSize ON TapeManufacturers.TapeSize = TapeSize.TapeSize "
            "WHERE TapeNumber = ? ORDER BY Side",
            {tapeNumber});
    });
}

TapeKind KindOf(const Row& side)
{
    const std::chrono::duration<double, std::ratio<60>> minutes(side["MinutesSide"].Real());
    return {std::chrono::round<TapeTime>(minutes),
            {side["Counter10MinReading"].Int(), side["Counter20MinReading"].Int()}};
}

TapeTime LengthOf(const Row& track)
{
    return std::chrono::seconds(TrackSeconds(track).value_or(0));
}

// Deletes the free end, the blank row that closes the last recorded side, so that the tape can take
// more; returns the rows that stay. What closes an earlier side stays.
Rows DeleteBlankEnd(Connection& catalogue, const QString& tapeNumber)
{
    Rows tracks = catalogue.Query("SELECT * FROM TapeTitles WHERE TapeNumber = ? ORDER BY Side, TrackNumber",
                                  {tapeNumber});
    if (!tracks.empty() && IsBlankTapeRow(tracks.back())) {
        catalogue.Delete("TapeTitles", ColumnsOf(tracks.back(), {"TapeNumber", "Side", "TrackNumber"}));
        tracks.pop_back();
    }
    return tracks;
}

// The end of the last recorded side. That side's indexes are worked out afresh, since the brand may
// have been measured since; earlier sides keep theirs.
TapePosition GetExistingTapeInfo(Connection& catalogue, const QString& tapeNumber, const Rows& tracks,
                                 CounterReadings counter)
{
    if (tracks.empty())
        return {};

    TapePosition end{tracks.back()["Side"].Int(), tracks.back()["TrackNumber"].Int()};
    for (const Row& track : tracks) {
        if (track["Side"].Int() != end.Side || !TrackSeconds(track))
            continue;
        catalogue.Update(
            "TapeTitles", {{"TapeIndex", CalculateTapeIndex(end.Elapsed, counter)}},
            {{"TapeNumber", tapeNumber}, {"Side", end.Side}, {"TrackNumber", track["TrackNumber"]}});
        end.Elapsed += LengthOf(track);
    }
    return end;
}

Fields TrackFields(const Row& track)
{
    return ColumnsOf(track, {"SelectionName", "SelectionArtist", "TrackTime", "NewTrackTime"});
}

Fields SetBlankTape(TapeTime length)
{
    return Fields{{"SelectionName", BlankTape}, {"SelectionArtist", ""}} + TrackTimeFieldsOfSixtieths(length);
}

void WriteTapeTitles(Connection& catalogue, const QString& tapeNumber, const TapeKind& kind,
                     const Rows& tracks)
{
    const TapePosition start = InProcedure("frmCreateTape:GetExistingTapeInfo", [&] {
        return GetExistingTapeInfo(catalogue, tapeNumber, DeleteBlankEnd(catalogue, tapeNumber),
                                   kind.Counter);
    });

    QList<TapeTime> lengths;
    std::ranges::transform(tracks, std::back_inserter(lengths), LengthOf);
    for (const TapeRow& row : LayOutTape(lengths, kind, start)) {
        Fields fields = row.AlbumTrack ? TrackFields(tracks[*row.AlbumTrack]) : SetBlankTape(row.Length);
        fields.insert(fields.end(), {{"TapeNumber", tapeNumber},
                                     {"Side", row.Side},
                                     {"TrackNumber", row.TrackNumber},
                                     {"TapeIndex", row.TapeIndex}});
        catalogue.Insert("TapeTitles", fields);
    }
}

Fields SideFields(const TapeSide& side, bool hasArtists)
{
    Fields fields{{"NoiseReduction", side.NoiseReduction}, {"UseSongWriter", hasArtists}};
    if (!side.Title.isEmpty())
        fields.emplace_back("SideTitle", side.Title);
    if (side.Recorded.isValid())
        fields.emplace_back("DateRecorded", side.Recorded);
    return fields;
}

} // namespace

QString NewTapesSQL()
{
    return "SELECT DISTINCT TapeNumber FROM Tapes WHERE TapeNumber NOT IN (SELECT TapeNumber FROM "
           "TapeTitles) "
           "ORDER BY TapeNumber";
}

QString ExistingTapesSQL()
{
    return QString("SELECT DISTINCT TapeNumber FROM Tapes "
                   "WHERE TapeNumber IN (SELECT TapeNumber FROM TapeTitles WHERE SelectionName = '%1') "
                   "ORDER BY TapeNumber")
        .arg(BlankTape);
}

TapeSides ReadTapeSides(Connection& catalogue, const QString& tapeNumber)
{
    TapeSides sides;
    for (const Row& row : LoadTapes(catalogue, tapeNumber)) {
        if (const int side = row["Side"].Int(); side >= 1 && side <= std::ssize(sides))
            sides[side - 1] = {row["SideTitle"].Text(), row["DateRecorded"].Date(), row["NoiseReduction"]};
    }
    return sides;
}

TapeBuild BuildTape(Connection& catalogue, const QString& tapeNumber, const QString& cdNumber,
                    const TapeSides& sides)
{
    Transaction transaction(catalogue);
    const Rows stored = LoadTapes(catalogue, tapeNumber);
    const TapeKind kind = stored.empty() ? TapeKind() : KindOf(stored.front());
    if (kind.SideLength <= TapeTime::zero())
        return TapeBuild::NoTapeSize;
    const Rows tracks = catalogue.Query(
        "SELECT * FROM CDTitles WHERE CDNumber = ? ORDER BY DiscNumber, TrackNumber", {cdNumber});
    if (tracks.empty())
        return TapeBuild::NoTracks;

    WriteTapeTitles(catalogue, tapeNumber, kind, tracks);

    const bool hasArtists = std::ranges::any_of(
        tracks, [](const Row& track) { return !track["SelectionArtist"].Text().isEmpty(); });
    for (int side = 1; side <= std::ssize(sides); ++side) {
        const Fields key{{"TapeNumber", tapeNumber}, {"Side", side}};
        if (catalogue.Select("Tapes", key).empty())
            catalogue.Insert("Tapes",
                             {key[0], key[1], {"TapeManufacturer", stored.front()["TapeManufacturer"]}});
        catalogue.Update("Tapes", SideFields(sides[side - 1], hasArtists), key);
    }
    transaction.Commit();
    return TapeBuild::Done;
}
