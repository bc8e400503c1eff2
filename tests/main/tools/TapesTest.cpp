#include "main/tools/Tapes.h"

#include "support/DatabaseTest.h"

namespace {

class Tapes : public DatabaseTest {
protected:
    Tapes() { AddBystanders(); }

    // Tracks named after the album and their number: A1, A2 ...
    void AddAlbumOf(const QString& number, const QList<int>& minutes, const QString& artist = "")
    {
        AddAlbum(number, "Title", "Artist");
        for (int track = 1; track <= minutes.size(); ++track)
            AddTrack(number, 1, track, number + QString::number(track), minutes[track - 1] * 60, artist);
    }

    QStringList Titles(const QString& tapeNumber = "T001")
    {
        return Select("SELECT Side, TrackNumber, SelectionName, TrackTime, NewTrackTime, TapeIndex "
                      "FROM TapeTitles WHERE TapeNumber = ? ORDER BY Side, TrackNumber",
                      {tapeNumber});
    }

    QStringList Sides() { return Select("SELECT * FROM Tapes WHERE TapeNumber = 'T001' ORDER BY Side"); }
};

TEST_F(Tapes, LaysDiscAfterDiscWhicheverColumnHoldsTheLength)
{
    AddAlbum("O'1", "Title", "Artist");
    AddTrack("O'1", 2, 1, "Second disc", 300);
    AddTrack("O'1", 1, 1, "From an LP", 300);
    AddTrack("O'1", 1, 2, "From a rip", 300);
    AddTrack("O'1", 2, 2, "Untimed");
    Db().Execute("UPDATE CDTitles SET NewTrackTime = NULL WHERE SelectionName = 'From an LP'");
    Db().Execute("UPDATE CDTitles SET TrackTime = NULL WHERE SelectionName = 'From a rip'");

    ASSERT_EQ(BuildTape(Db(), "T001", "O'1", {}), TapeBuild::Done);

    EXPECT_EQ(Titles(), (QStringList{"1|1|From an LP|05:00:00|NULL|0", "1|2|From a rip|NULL|00:05:00|158",
                                     "1|3|Second disc|05:00:00|00:05:00|300", "1|4|Untimed|NULL|NULL|430",
                                     "1|5|Blank Tape|NULL|00:30:00|430"}));
    EXPECT_EQ(Select(ExistingTapesSQL()), QStringList{"T001"});
    EXPECT_EQ(Select(NewTapesSQL()), (QStringList{"T002", "T003", "T004", "T005"}));
}

TEST_F(Tapes, ASecondAlbumContinuesTheLastSideWithTodaysCalibration)
{
    AddAlbumOf("A", {20, 20, 10, 5}, "Guest");
    AddAlbumOf("B", {5});
    Db().Execute("DELETE FROM Tapes WHERE TapeNumber = 'T001' AND Side = 2");
    BuildTape(Db(), "T001", "A", {{{"First", QDate(2026, 1, 2), 2}, {"Second", QDate(2026, 1, 3), 3}}});
    EXPECT_EQ(Sides(), (QStringList{"T001|1|1|First|2026-01-02|2|1", "T001|2|1|Second|2026-01-03|3|1"}));
    EXPECT_EQ(Select("SELECT SelectionArtist FROM TapeTitles WHERE SelectionName = 'A1'"),
              QStringList{"Guest"});
    EXPECT_EQ(Titles().value(2), "1|3|Blank Tape|05:00:00|00:05:00|966");

    Db().Execute("UPDATE TapeManufacturers SET Counter10MinReading = 100, Counter20MinReading = 200");
    Db().Execute("UPDATE TapeSize SET MinutesSide = 40.125");
    Db().Execute("UPDATE TapeTitles SET SelectionName = NULL WHERE SelectionName = 'A4'");
    BuildTape(Db(), "T001", "B", {{{}, {"Both", {}, 4}}});

    EXPECT_EQ(Titles(), (QStringList{"1|1|A1|20:00:00|00:20:00|0", "1|2|A2|20:00:00|00:20:00|550",
                                     "1|3|Blank Tape|05:00:00|00:05:00|966", "2|1|A3|10:00:00|00:10:00|0",
                                     "2|2|NULL|05:00:00|00:05:00|100", "2|3|B1|05:00:00|00:05:00|150",
                                     "2|4|Blank Tape|20:07:30|00:20:07|200"}));
    EXPECT_EQ(Sides(), (QStringList{"T001|1|1|First|2026-01-02|NULL|0", "T001|2|1|Both|2026-01-03|4|0"}));
}

// Only the blank end of the last recorded side gives way: a song of that title stays, even one that
// closes a full side.
TEST_F(Tapes, OnlyTheFreeEndOfTheTapeMakesRoomForTheNextAlbum)
{
    Db().Execute("UPDATE TapeManufacturers SET Counter10MinReading = 100, Counter20MinReading = 200");
    AddAlbumOf("A", {10, 10, 10, 15, 5});
    AddAlbumOf("B", {5});
    Db().Execute("UPDATE CDTitles SET SelectionName = 'blank tape' WHERE SelectionName = 'A2'");
    Db().Execute(
        "UPDATE CDTitles SET SelectionName = 'Blank Tape', SelectionArtist = '' WHERE SelectionName = 'A4'");
    BuildTape(Db(), "T001", "A", {});
    BuildTape(Db(), "T001", "B", {});
    BuildTape(Db(), "T001", "B", {});

    EXPECT_EQ(Titles(), (QStringList{"1|1|A1|10:00:00|00:10:00|0", "1|2|blank tape|10:00:00|00:10:00|100",
                                     "1|3|A3|10:00:00|00:10:00|200", "1|4|Blank Tape|15:00:00|00:15:00|300",
                                     "1|5|Blank Tape|00:00:00|00:00:00|450", "2|1|A5|05:00:00|00:05:00|0",
                                     "2|2|B1|05:00:00|00:05:00|50", "2|3|B1|05:00:00|00:05:00|100",
                                     "2|4|Blank Tape|NULL|00:30:00|150"}));

    // A song too long for a side leaves that side no free end, so a song of that title by an artist
    // can close the tape.
    AddAlbumOf("C", {50}, "Gorm");
    Db().Execute("UPDATE CDTitles SET SelectionName = 'Blank Tape' WHERE CDNumber = 'C'");
    BuildTape(Db(), "T002", "C", {});
    BuildTape(Db(), "T002", "B", {});

    EXPECT_EQ(Titles("T002"), (QStringList{"1|1|Blank Tape|NULL|00:45:00|0", "2|1|Blank Tape|NULL|00:50:00|0",
                                           "3|1|B1|05:00:00|00:05:00|0", "3|2|Blank Tape|NULL|00:40:00|50"}));
}

TEST_F(Tapes, AFailureAtTheLastStepLeavesTheTapeAsItWas)
{
    AddAlbumOf("A", {10});
    BuildTape(Db(), "T001", "A", {});
    const QStringList before = Titles() + Sides();
    Db().Execute("CREATE UNIQUE INDEX OneOfEachTitle ON Tapes (SideTitle)");

    EXPECT_EQ(ErrorOf([&] {
                  BuildTape(Db(), "T001", "A", {{{"Same"}, {"Same"}}});
              }),
              ErrorNumber::DuplicateKey);

    EXPECT_EQ(Titles() + Sides(), before);
}

} // namespace
