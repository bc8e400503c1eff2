// Each field of a tab, changed alone and saved, reaches its own columns and no others.

#include "main/albums/MainMenuTest.h"

namespace {

class EachField : public MainMenuTest {
protected:
    EachField()
    {
        AddAlbum("1", "Salt Roads", "O'Neil",
                 {{"Label", "Heron"},
                  {"#Disks", 1},
                  {"ReleaseDate", "1990"},
                  {"Conductor", "Ivo Stam"},
                  {"SPAR", 1},
                  {"Type", 4},
                  {"MP3File", false}});
        AddTrack("1", 1, 1, "Opening", 275, "Ann");
        Db().Insert("MyCDs", {{"CDNumber", "1"},
                              {"PurchaseDate", QDate(2001, 3, 4)},
                              {"Price", Money{1250}},
                              {"StoreID", 1},
                              {"Review", "Fine"}});
        window.Show();
        AddBystanders();
    }

    QStringList Stored(const QString& table, const QStringList& columns)
    {
        return Select("SELECT " + columns.join(", ") + " FROM " + table + " WHERE CDNumber = '1'")
            .value(0)
            .split('|');
    }

    void SaveEachAlone(Tab tab, const QString& table, const QStringList& columns,
                       const QList<FieldEdit>& edits, const Fields& derived = {})
    {
        GoTo(tab);
        ::SaveEachAlone(
            window, [&] { return Stored(table, columns); }, columns, edits, derived);
        EXPECT_FALSE(window.IsEditing());
    }
};

} // namespace

TEST_F(EachField, OfTheAlbum)
{
    SaveEachAlone(Album, "Platterbook",
                  {"UPCCode", "Label", "ArticleTitle", "Title", "[#Disks]", "ReleaseDate", "Conductor",
                   "[Artist/Composer]", "SPAR", "Type", "MP3File", "DiskID"},
                  {
                      {"txtTitle", "The Tide", {{"ArticleTitle", "2"}, {"Title", "Tide"}}},
                      {"txtLabelName", "Gannet", {{"Label", "Gannet"}}},
                      {"txtDiscs", "2", {{"[#Disks]", "2"}}},
                      {"txtReleaseDate", "05/94", {{"ReleaseDate", "05/94"}}},
                      {"txtConductor", "Ada Brun", {{"Conductor", "Ada Brun"}}},
                      {"txtCompSort", "Dvořák", {{"[Artist/Composer]", "Dvořák"}}},
                      {"cboSPAR", "DDD", {{"SPAR", "3"}}},
                      {"cboType", "Jazz", {{"Type", "5"}}},
                      {"chkMP3", {}, {{"MP3File", "1"}}},
                      {"txtUPCCode", "012345678905", {{"UPCCode", "012345678905"}}},
                  });
}

TEST_F(EachField, OfATrack)
{
    SaveEachAlone(Tracks, "CDTitles",
                  {"UPCCode", "DiscNumber", "TrackNumber", "SelectionName", "SelectionArtist", "TrackTime",
                   "NewTrackTime"},
                  {
                      {"txtDisc", "2", {{"DiscNumber", "2"}}},
                      {"txtTrack", "7", {{"TrackNumber", "7"}}},
                      {"txtSelection", "Closing", {{"SelectionName", "Closing"}}},
                      {"txtTime", "5:07", {{"TrackTime", "05:07:00"}, {"NewTrackTime", "00:05:07"}}},
                      {"txtArtist", "Bo", {{"SelectionArtist", "Bo"}}},
                  });
}

TEST_F(EachField, OfThePurchaseRecordWhichFollowsTheAlbumsCode)
{
    Trigger(window, "modify");
    Enter(window, "txtUPCCode", "012345678905");
    Trigger(window, "save");
    SaveEachAlone(MyCD, "MyCDs", {"UPCCode", "PurchaseDate", "Price", "StoreID", "Review"},
                  {
                      {"txtReview", "Better", {{"Review", "Better"}}},
                      {"txtPurchaseDate", "7/8/2002", {{"PurchaseDate", "2002-07-08"}}},
                      {"txtPrice", "3", {{"Price", "3"}}},
                      {"cboStore", "Gift", {{"StoreID", "5"}}},
                  },
                  {{"UPCCode", "012345678905"}});
}
