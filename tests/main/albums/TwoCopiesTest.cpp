// Two copies of the program on one catalogue, each with a connection of its own.

#include "main/albums/MainMenu.h"
#include "support/FormTest.h"

#include <QTabWidget>

namespace {

constexpr char Deleted[] = "deleted by another user";

class TwoCopies : public FormTest {
protected:
    TwoCopies()
    {
        for (const QString& number : QStringList{"1", "2", "3"}) {
            AddAlbum(number, "Album " + number, "Artist", {{"#Disks", 1}});
            AddTrack(number, 1, 1, "Track of " + number);
            Db().Insert("MyCDs", {{"CDNumber", number}});
        }
        m_otherCatalogue.OpenDatabaseConnection(catalogue.ConnectionString);
        m_theirs.Show();
        m_mine.Show();
        AddBystanders();
    }

    static void GoToTab(Form& window, int tab) { Find<QTabWidget>(window, "SSTab1").setCurrentIndex(tab); }

    void TheyDeleteTheirAlbum()
    {
        dialogs.Expect("Are you sure", Answer::Yes);
        Trigger(m_theirs, "delete");
    }

    Catalogue m_otherCatalogue;
    Context m_otherApp{host, facts, log, control, m_otherCatalogue};
    MainMenu m_theirs{m_otherApp};
    MainMenu m_mine{app};
};

TEST_F(TwoCopies, AnEditOfADeletedAlbumIsRefusedAndReachesNoOther)
{
    const struct {
        int Tab;
        QString Command, Field;
    } edits[] = {{0, "modify", "txtTitle"}, {1, "new", "txtSelection"}, {2, "modify", "txtReview"}};
    int albumsLeft = 3;
    for (const auto& [tab, command, field] : edits) {
        SCOPED_TRACE(field.toStdString());
        GoToTab(m_mine, tab);
        Trigger(m_mine, command);
        Enter(m_mine, field, "Too late");
        TheyDeleteTheirAlbum();
        dialogs.Expect(Deleted);
        Trigger(m_mine, "save");
        dialogs.Expect("abandon", Answer::Yes);
        Trigger(m_mine, "cancel");
        GoToTab(m_mine, 0);

        --albumsLeft;
        for (const QString& column :
             QStringList{"Title FROM Platterbook", "SelectionName FROM CDTitles", "Review FROM MyCDs"}) {
            const QStringList stored = Select("SELECT " + column);
            EXPECT_EQ(stored.size(), albumsLeft) << column;
            EXPECT_FALSE(stored.contains("Too late")) << column;
        }
    }
    EXPECT_EQ(Text(m_mine, "txtTitle"), "");
}

TEST_F(TwoCopies, WhatTheOtherHasDeletedIsPassedOverAndTakesNoNeighbourWithIt)
{
    TheyDeleteTheirAlbum();
    dialogs.Expect(Deleted);
    Trigger(m_mine, "delete");
    EXPECT_EQ(Select("SELECT CDNumber FROM Platterbook ORDER BY CDNumber"), (QStringList{"2", "3"}));

    Trigger(m_theirs, "movelast");
    TheyDeleteTheirAlbum();
    Trigger(m_mine, "movenext");
    EXPECT_EQ(Text(m_mine, "txtTitle"), "Album 2");
    EXPECT_EQ(Status(m_mine), "Record 1 of 1");
}

TEST_F(TwoCopies, ACommandOnADeletedAlbumSaysSoAndShowsTheNext)
{
    const std::tuple<int, QString, QString> cases[] = {
        {1, "modify", "Album 2"}, {0, "mnuImport", "Album 3"}, {2, "modify", ""}};
    for (const auto& [tab, command, next] : cases) {
        GoToTab(m_mine, tab);
        TheyDeleteTheirAlbum();
        dialogs.Expect(Deleted);
        Trigger(m_mine, command);
        EXPECT_FALSE(m_mine.IsEditing());
        EXPECT_EQ(Text(m_mine, "txtTitle"), next);
    }
}

TEST_F(TwoCopies, ModifyShowsWhatIsStoredAndASaveWritesOnlyWhatWasChanged)
{
    const struct {
        QString Table, Mine, MyColumn, Theirs, TheirColumn;
    } tabs[] = {{"Platterbook", "txtLabelName", "Label", "txtConductor", "Conductor"},
                {"CDTitles", "txtArtist", "SelectionArtist", "txtSelection", "SelectionName"},
                {"MyCDs", "txtPrice", "Price", "txtReview", "Review"}};
    const QString later = "Later,\r\nand\u00A0longer";
    int index = 0;
    for (const auto& tab : tabs) {
        const auto theyStore = [&](const QString& text) {
            Db().Update(tab.Table, {{tab.TheirColumn, text}}, {{"CDNumber", "1"}});
        };
        GoToTab(m_mine, index++);
        theyStore("Earlier");
        Trigger(m_mine, "modify");
        EXPECT_EQ(Text(m_mine, tab.Theirs), "Earlier");
        theyStore(later);
        Enter(m_mine, tab.Mine, "12.5");
        Trigger(m_mine, "save");
        EXPECT_EQ(Select("SELECT " + tab.MyColumn + ", " + tab.TheirColumn + " FROM " + tab.Table +
                         " WHERE CDNumber = '1'"),
                  QStringList{"12.5|" + later});
    }

    // A title and its article are one value, and a text that is typed back as it was is no change.
    GoToTab(m_mine, 0);
    Trigger(m_mine, "modify");
    Db().Execute(
        "UPDATE Platterbook SET ArticleTitle = 2, Title = 'Theirs', Label = 'Theirs' WHERE CDNumber = '1'");
    Enter(m_mine, "txtTitle", "Mine");
    Enter(m_mine, "txtLabelName", "12.5");
    Trigger(m_mine, "save");
    EXPECT_EQ(Text(m_mine, "txtTitle") + '|' + Text(m_mine, "txtLabelName"), "Mine|Theirs");
}

TEST_F(TwoCopies, OfTwoTracksWithOneNumberTheFirstSavedStays)
{
    for (MainMenu* window : {&m_theirs, &m_mine}) {
        GoToTab(*window, 1);
        Trigger(*window, "new");
        Enter(*window, "txtSelection", window == &m_mine ? QString("Mine") : QString("Theirs"));
    }
    Trigger(m_theirs, "save");
    dialogs.Expect("already been added");
    Trigger(m_mine, "save");
    Enter(m_mine, "txtTrack", "3");
    Trigger(m_mine, "save");
    EXPECT_EQ(Select("SELECT SelectionName FROM CDTitles WHERE CDNumber = '1' ORDER BY TrackNumber"),
              (QStringList{"Track of 1", "Theirs", "Mine"}));
}

} // namespace
