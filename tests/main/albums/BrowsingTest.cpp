#include "main/albums/MainMenuTest.h"

class BrowsingTest : public MainMenuTest {
protected:
    BrowsingTest()
    {
        AddAlbum("1", "The Zinc Roof", "Abel O'Neil", {{"Type", 5}, {"UPCCode", "012345678905"}});
        AddAlbum("2", "Études", "Zora Finch", {{"Type", 2}});
        AddAlbum("3", "Fog Signals", "Mara O'Neil", {{"Type", 5}});
        AddTrack("1", 1, 1, "Night Ferry", 100);
        AddTrack("2", 1, 1, "Night Study", 200);
        AddTrack("2", 7, 1, "Coda", 5);
        Db().Insert("CDTitles",
                    {{"CDNumber", "2"}, {"DiscNumber", 2}, {"TrackNumber", 1}, {"TrackTime", QTime(4, 35)}});
        window.Show();
    }

    QString Shown() const { return Text(window, "txtCDNumber"); }

    void ExpectSearch(const QString& option, const QString& text)
    {
        WhenShown("frmSearch", [=](Form& dialog) {
            Choose(dialog, "cboSearchOption", "Search for " + option);
            Enter(dialog, "SearchText", text + "\n\n");
        });
    }

    void ViewType(const QString& type)
    {
        WhenShown("frmSelectType", [=](Form& picker) {
            EXPECT_EQ(Items(picker, "cboType"), (QStringList{"<All CD's>", "Classical", "Jazz"}));
            Choose(picker, "cboType", type);
            Trigger(picker, "cmdOkay");
        });
        Trigger(window, "mnuViewType");
    }
};

TEST_F(BrowsingTest, MovingShowsEachAlbumWithItsOwnTimesAndBeepsAtTheEnds)
{
    AddBystanders();
    EXPECT_EQ(Shown(), "2");
    EXPECT_EQ(Text(window, "txtTotalTime_0"), "08:00");
    EXPECT_EQ(Text(window, "txtDiskTime_2"), "04:35");
    Trigger(window, "moveprior");
    EXPECT_EQ(dialogs.Beeps, 1);

    Trigger(window, "movenext");
    EXPECT_EQ(Status(window), "Record 2 of 3");
    for (const QString& field : QStringList{"txtTracks", "txtTotalTime_0", "txtTotalTime_1", "lblMore_0"})
        EXPECT_EQ(Text(window, field), "") << field;

    Trigger(window, "movelast");
    Trigger(window, "movenext");
    EXPECT_EQ(dialogs.Beeps, 2);
    dialogs.Expect("delete this record?", Answer::Yes);
    Trigger(window, "delete");
    EXPECT_EQ(Status(window), "Record 2 of 2");
    EXPECT_TRUE(Contains(PrintedLiner(), "Fog Signals"));
}

TEST_F(BrowsingTest, ATabShowsItsPositionEvenWhenOneOfItsFieldsGetsTheFocus)
{
    Find<QWidget>(window, "txtTitle").setFocus();
    GoTo(Tracks);
    EXPECT_EQ(Status(window), "Record 1 of 3");
    GoTo(MyCD);
    EXPECT_EQ(Status(window), "Dataset is Empty");
    GoTo(Album);
    EXPECT_EQ(Status(window), "Record 1 of 3");
}

TEST_F(BrowsingTest, ATypeFiltersTheListUntilTheNextSortOrAClosedPicker)
{
    ViewType("Jazz");
    EXPECT_EQ(Text(window, "lblView"), "Viewing All 'Jazz' CD's");
    EXPECT_EQ(Status(window), "Record 1 of 2");
    WhenShown("frmSelectType", [](Form& picker) { picker.close(); });
    Trigger(window, "mnuViewType");
    EXPECT_EQ(Status(window), "Record 1 of 3");

    ViewType("Classical");
    Trigger(window, "mnuView_2");
    EXPECT_EQ(Text(window, "lblView"), "Viewing All CD's");
    EXPECT_EQ(Shown(), "1");
    EXPECT_FALSE(Find<QAction>(window, "mnuView_1").isChecked());
}

TEST_F(BrowsingTest, FindNextGoesThroughTheMatchesAndStaysOnTheLast)
{
    AddBystanders();
    Trigger(window, "findnext");
    EXPECT_EQ(dialogs.Beeps, 0);
    ExpectSearch("Artist/Composer", "o'neil");
    Trigger(window, "search");
    EXPECT_EQ(Shown(), "3");
    Trigger(window, "findnext");
    Trigger(window, "findnext");
    EXPECT_EQ(dialogs.Beeps, 1);

    Trigger(window, "modify");
    Type(window, "Changed");
    dialogs.Expect("'My CD'");
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT CDNumber FROM Platterbook WHERE Title = 'Changed'"), QStringList{"1"});
}

TEST_F(BrowsingTest, ATitleIsFoundAsItIsDisplayed)
{
    AddAlbum("4", "A Zinc Roof", "Nobody");
    Trigger(window, "mnuView_1");
    const std::pair<QString, QString> cases[] = {{"The Zinc Roof", "1"}, {"a zinc", "4"}, {"og sig", "3"}};
    for (const auto& [text, album] : cases) {
        ExpectSearch("CD Title", text);
        Trigger(window, "search");
        EXPECT_EQ(Shown(), album) << text;
    }
}

TEST_F(BrowsingTest, AMissAsksAgainAndLeavesTheAlbumOnDisplay)
{
    ExpectSearch("UPC Code", "0123%");
    dialogs.Expect("No information found for '0123'\nBe sure");
    WhenShown("frmSearch", [&](Form& dialog) {
        dialogs.Expect("You must specify a search argument");
        Type(dialog, "\n  \n\n");
        EXPECT_EQ(Focused(dialog), "SearchText");
        Trigger(dialog, "cmdReturn");
    });
    Trigger(window, "mnuFindFirst");
    Trigger(window, "movenext");
    EXPECT_EQ(Shown(), "3");
}

TEST_F(BrowsingTest, ATrackSearchShowsTheAlbumFromAnyTabAndKeepsToTheFilter)
{
    GoTo(Tracks);
    ExpectSearch("Selection Name", "NIGHT");
    Trigger(window, "search");
    GoTo(Tracks);
    Trigger(window, "findnext");
    EXPECT_EQ(TabInFront(), Album);
    EXPECT_EQ(Shown(), "1");

    ViewType("Jazz");
    ExpectSearch("Selection Name", "night");
    Trigger(window, "search");
    EXPECT_EQ(Shown(), "1");
}

TEST_F(BrowsingTest, ANumberThatBeginsWithAnAtSignLeavesTheAlbumBeforeCurrent)
{
    AddAlbum("@9", "Zzz", "Nobody");
    Trigger(window, "mnuView_1");
    Trigger(window, "movelast");
    EXPECT_EQ(Shown(), "@9");
    EXPECT_TRUE(Contains(PrintedLiner(), "Études"));
}
