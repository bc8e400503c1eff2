#include "main/albums/MainMenuTest.h"
#include "support/ScanText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

class AlbumEntryTest : public MainMenuTest {
protected:
    void ShowOneAlbum()
    {
        AddAlbum("A1", "The Harbour", "Mara Quill", {{"UPCCode", "012345678905"}, {"Type", 5}});
        window.Show();
        AddBystanders();
    }

    // The texts of the fields named, with "|" between them.
    QString Shown(const QString& fields) const
    {
        QStringList texts;
        for (const QString& field : fields.split(' '))
            texts << Text(window, field);
        return texts.join('|');
    }

    const QString unsaved = "Do you want to abandon the changes";
    const QString duplicate = "The record you are entering has already been added to the database";
};

TEST_F(AlbumEntryTest, AScannedAlbumIsStoredAndItsLabelLearnt)
{
    window.Show();
    AddBystanders();
    EXPECT_EQ(Status(window), "Dataset is Empty");
    Trigger(window, "new");
    Type(window,
         ScanText("012345678905") + "\nthe Long Tide\nDvořák\nO'Neil Records\nIvo Stam\n3\n1994\nFo\nAAD");
    dialogs.Expect("Be sure to add 'My CD' information for your new CD");
    Trigger(window, "save");

    EXPECT_EQ(
        Select("SELECT CDNumber, UPCCode, ArticleTitle, Title, [Artist/Composer], Label, [#Disks], "
               "Conductor, ReleaseDate, Type, SPAR, MP3File FROM Platterbook"),
        QStringList{"012345678905|012345678905|2|Long Tide|Dvořák|O'Neil Records|3|Ivo Stam|1994|4|1|0"});
    EXPECT_EQ(dialogs.Beeps, 1);
    EXPECT_EQ(Shown("txtTitle txtTitleHdr txtCompSort txtCompSortHdr txtLabelName "
                    "txtConductor txtDiscs txtReleaseDate cboType cboSPAR"),
              "The Long Tide|Long Tide|Dvořák|Dvořák|O'Neil Records|Ivo Stam|3|1994|Folk|AAD");

    Trigger(window, "new");
    Type(window, "0012345000000\n");
    EXPECT_EQ(Text(window, "txtCDNumber"), "012345000000");
    EXPECT_EQ(Text(window, "txtLabelName"), "O'Neil Records");

    // What has just been saved completes.
    const std::pair<QString, QString> names[] = {{"txtTitle", "Long Tide"},
                                                 {"txtCompSort", "Dvořák"},
                                                 {"txtLabelName", "O'Neil Records"},
                                                 {"txtConductor", "Ivo Stam"}};
    for (const auto& [field, name] : names) {
        Enter(window, field, name.left(1));
        EXPECT_EQ(Text(window, field), name);
    }
}

TEST_F(AlbumEntryTest, SaveTreatsTheUPCCodeAsIfItsFieldHadBeenLeft)
{
    window.Show();
    AddBystanders();
    Trigger(window, "new");
    Type(window, "\nA1\nHarbour\nMara Quill");
    Enter(window, "txtUPCCode", "12345678901234567890");
    Trigger(window, "save");
    EXPECT_EQ(Text(window, "txtUPCCode"), "");
    EXPECT_EQ(window.Mode(), FormMode::Add);

    Enter(window, "txtCDNumber", "");
    Enter(window, "txtUPCCode", ScanText("012345678905") + "  ");
    dialogs.Expect("'My CD'");
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT CDNumber, UPCCode FROM Platterbook"), QStringList{"012345678905|012345678905"});
}

TEST_F(AlbumEntryTest, ARefusedSaveWritesNothingAndKeepsTheEdit)
{
    ShowOneAlbum();
    Trigger(window, "new");
    Type(window, "12345678901234567890\n");
    EXPECT_EQ(Text(window, "txtUPCCode"), "");
    Type(window, "\n a1 \nSecond\n");
    const auto refuses = [&](const QString& message) {
        dialogs.Expect(message);
        Trigger(window, "save");
        EXPECT_EQ(window.Mode(), FormMode::Add);
    };

    refuses("Artist/Composer is a required field");
    Type(window, "Someone");
    Enter(window, "txtDiscs", "two\n");
    refuses("Number of Discs must be a number");
    EXPECT_EQ(Focused(window), "txtDiscs");
    Type(window, "\b");
    refuses(duplicate);
    EXPECT_EQ(Text(window, "txtTitle"), "Second");
    EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Harbour"});

    dialogs.Expect(unsaved, Answer::Yes);
    Trigger(window, "cancel");
    EXPECT_EQ(Text(window, "txtTitle"), "The Harbour");
}

TEST_F(AlbumEntryTest, ModifyKeepsTheKeysClosedAndACategoryThatIsNoLongerOffered)
{
    Db().Execute("UPDATE CDType SET IsInactive = TRUE WHERE Type = 5");
    ShowOneAlbum();
    Trigger(window, "modify");
    EXPECT_TRUE(Find<QLineEdit>(window, "txtUPCCode").isReadOnly());
    EXPECT_TRUE(Find<QLineEdit>(window, "txtCDNumber").isReadOnly());
    EXPECT_FALSE(IsEnabled(window, "save"));
    Type(window, "A Quay");
    dialogs.Expect("This CD does not contain any 'My CD' information");
    Trigger(window, "mnuSave");
    EXPECT_EQ(Select("SELECT ArticleTitle, Title, Type, SPAR FROM Platterbook"),
              QStringList{"1|Quay|5|NULL"});
}

TEST_F(AlbumEntryTest, TracksFollowOneAnotherOnEnterOrTab)
{
    ShowOneAlbum();
    GoTo(Tracks);
    Trigger(window, "new");
    Type(window, "One\n4:35\nO'Neil\nTwo\t24\t\tThree\n1:05:30\n\n");
    EXPECT_EQ(Select("SELECT DiscNumber, TrackNumber, SelectionName, SelectionArtist, TrackTime, "
                     "NewTrackTime, UPCCode "
                     "FROM CDTitles ORDER BY TrackNumber"),
              (QStringList{"1|1|One|O'Neil|04:35:00|00:04:35|012345678905",
                           "1|2|Two||NULL|00:24:00|012345678905", "1|3|Three||NULL|NULL|012345678905"}));
    EXPECT_EQ(Text(window, "txtTotalTime_1"), "28:35");
    EXPECT_EQ(Text(window, "txtTrack"), "4");

    Enter(window, "txtTrack", "2\nAgain\n\n");
    dialogs.Expect(duplicate);
    Type(window, "\n");
    EXPECT_EQ(Text(window, "txtSelection"), "Again");
}

TEST_F(AlbumEntryTest, ANameJustSavedCompletesBeforeALongerOne)
{
    AddAlbum("A1", "Various", "Various");
    int track = 0;
    for (const QString& artist : QStringList{"Abel", "Quill Sisters", "Zora"})
        AddTrack("A1", 1, ++track, "Known", {}, artist);
    window.Show();
    AddBystanders();
    GoTo(Tracks);
    Trigger(window, "new");
    Type(window, "One\n\nQuill\b\nTwo\n\nQuill\nThree\n\nquill s\n");
    EXPECT_EQ(
        Select("SELECT SelectionArtist FROM CDTitles WHERE SelectionName <> 'Known' ORDER BY TrackNumber"),
        (QStringList{"Quill", "Quill", "Quill Sisters"}));
}

TEST_F(AlbumEntryTest, AnOpenEditSurvivesTabsMenusOtherWindowsAndTheCloseBox)
{
    ShowOneAlbum();
    GoTo(Tracks);
    Trigger(window, "new");
    Type(window, "One\n\nHalf typ");

    GoTo(Album);
    WhenShown("frmAbout", [](Form& about) { about.close(); });
    Trigger(window, "mnuAbout");
    for (const QString& command : QStringList{"mnuView_2", "mnuViewType", "cancel", "exit"}) {
        dialogs.Expect(unsaved, Answer::No);
        Trigger(window, command);
    }
    dialogs.Expect(unsaved, Answer::No);
    EXPECT_FALSE(window.close());

    EXPECT_EQ(TabInFront(), Tracks);
    EXPECT_FALSE(Find<QAction>(window, "mnuView_2").isChecked());
    EXPECT_TRUE(Select("SELECT * FROM CDTitles").isEmpty());
    Type(window, "ed\n");
    EXPECT_EQ(Select("SELECT SelectionArtist FROM CDTitles"), QStringList{"Half typed"});
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(lifetime.HasEnded());
}

TEST_F(AlbumEntryTest, ModifyAndDeleteTakeTheHighlightedTrack)
{
    AddAlbum("A1", "Double", "Mara Quill");
    AddTrack("A1", 1, 1, "First disc", 60);
    AddTrack("A1", 2, 1, "Second disc", 3725, "Guest");
    AddTrack("A1", 2, 2, "Last", 30);
    window.Show();
    AddBystanders();
    GoTo(Tracks);

    QStringList cells;
    for (int column = 0; column < Grid().model()->columnCount(); ++column)
        cells << Grid().model()->index(1, column).data().toString();
    EXPECT_EQ(cells.join('|'), "2|1|Second disc|1:02:05|Guest");

    Grid().selectRow(1);
    Trigger(window, "modify");
    EXPECT_EQ(Shown("txtDisc txtTrack txtSelection txtTime txtArtist"), "2|1|Second disc||Guest");
    Type(window, "Renamed\n\n\n");
    Trigger(window, "save");
    EXPECT_EQ(Text(window, "txtDiskTime_2"), "1:02:35");
    EXPECT_EQ(Grid().currentIndex().row(), 1);

    dialogs.Expect("Are you sure you want to delete the track, 'Renamed'", Answer::No);
    Trigger(window, "delete");
    dialogs.Expect("'Renamed'", Answer::Yes);
    Trigger(window, "delete");
    EXPECT_EQ(Select("SELECT SelectionName FROM CDTitles ORDER BY DiscNumber"),
              (QStringList{"First disc", "Last"}));
    EXPECT_EQ(Status(window), "Record 2 of 2");
}

TEST_F(AlbumEntryTest, AnAlbumHasOnePurchaseRecordWhoseEmptiedValuesStay)
{
    ShowOneAlbum();
    GoTo(MyCD);
    Trigger(window, "new");
    Type(window, "3/7/04\ncheap\nOn\nFine");
    dialogs.Expect("Purchase Price must be a price");
    Trigger(window, "save");
    Type(window, "-1234.5");
    Trigger(window, "save");
    EXPECT_EQ(Shown("txtPurchaseDate txtPrice cboStore txtReview"), "03/07/2004|($1,234.50)|Online|Fine");
    EXPECT_FALSE(IsEnabled(window, "new"));
    EXPECT_FALSE(IsEnabled(window, "mnuNew"));

    Trigger(window, "modify");
    Type(window, "never");
    dialogs.Expect("Purchase Date must be a date");
    Trigger(window, "save");
    Type(window, "\n\b\n\nNo.\u00A01");
    EXPECT_EQ(dialogs.Beeps, 3); // two refusals, and the date that was wiped
    Trigger(window, "save");
    EXPECT_EQ(
        Select("SELECT CDNumber, UPCCode, PurchaseDate, StoreID, Review FROM MyCDs WHERE Price = -1234.5"),
        QStringList{"A1|012345678905|2004-03-07|2|No.\u00A01"});
}

TEST_F(AlbumEntryTest, APriceIsRefusedBeyondWhatTheCatalogueHoldsAndTheLargestStaysSavable)
{
    ShowOneAlbum();
    GoTo(MyCD);
    Trigger(window, "new");
    Enter(window, "txtPrice", "999999999999.995");
    dialogs.Expect("Purchase Price must be a price");
    Trigger(window, "save");
    EXPECT_EQ(Focused(window), "txtPrice");
    Enter(window, "txtPrice", "-999,999,999,999.99");
    Trigger(window, "save");
    EXPECT_EQ(Text(window, "txtPrice"), "($999,999,999,999.99)");

    Trigger(window, "modify");
    Enter(window, "txtReview", "Dear");
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT Price, Review FROM MyCDs"), QStringList{"-999999999999.99|Dear"});
}

TEST_F(AlbumEntryTest, NothingIsAddedToAnAlbumThatIsGone)
{
    ShowOneAlbum();
    dialogs.Expect("Are you sure you want to delete this record?", Answer::Yes);
    Trigger(window, "delete");
    EXPECT_EQ(Status(window), "Dataset is Empty");
    EXPECT_EQ(Text(window, "txtTitleHdr"), "");
    for (const Tab tab : {Tracks, MyCD}) {
        GoTo(tab);
        EXPECT_FALSE(IsEnabled(window, "new"));
    }
}

// A Yes to a logout was for the edit as it was: a key, a click or a command given after it takes it
// back, but the window that comes to the front again after the question does not.
TEST_F(AlbumEntryTest, ALogoutsYesIsTakenBackByWhatTheUserDoesNext)
{
    ShowOneAlbum();
    Trigger(window, "modify");
    const std::vector<std::pair<QString, std::function<void()>>> doings{
        {"a key", [&] { Type(window, "x"); }},
        {"a click on a check box",
         [&] { QTest::mouseClick(&Find<QCheckBox>(window, "chkMP3"), Qt::LeftButton); }},
        {"a command",
         [&] {
             dialogs.Expect(unsaved, Answer::No);
             Trigger(window, "mnuView_2");
         }},
    };
    for (const auto& [doing, done] : doings) {
        lifetime.AgreeToEnd(true);
        QEvent activated(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activated);
        EXPECT_TRUE(lifetime.IsEndAgreed()) << doing.toStdString();
        done();
        EXPECT_FALSE(lifetime.IsEndAgreed()) << doing.toStdString();
    }
}
