#include "main/albums/MainMenu.h"
#include "main/database/Records.h"
#include "main/dvds/frmDVDFile.h"
#include "support/FormTest.h"
#include "support/ScanText.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>

namespace {

constexpr char NoRecords[] = "There are no matching records";
constexpr char Unsaved[] = "Do you want to abandon the changes";
constexpr int Comedy = 3;
constexpr int Western = 13;

class DVDFileTest : public FormTest {
protected:
    void AddDVD(const QString& upcCode, const QString& title, Fields more = {})
    {
        more.emplace_back("UPCCode", upcCode);
        std::ranges::copy(TitleFields(title), std::back_inserter(more));
        Db().Insert("DVDs", more);
    }

    // In title order: Dry Gulch, The Lantern Keeper, Salt and Lanterns.
    void OpenShelf()
    {
        AddDVD("333", "Salt and Lanterns", {{"Stars", "Ida O'Marr, Pell Dvořák"}, {"Type", Western}});
        AddDVD("111", "Dry Gulch",
               {{"Label", "Marlinspike"}, {"Type", Western}, {"Time", QTime(1, 45)}, {"Price", Money{999}}});
        AddDVD("222", "The Lantern Keeper", {{"Stars", "Pell Dvořák"}, {"Type", Comedy}});
        Db().Insert("LastViewed", {{"UPCCode", "111"}, {"LastViewed", QDate(2025, 12, 31)}});
        Open();
    }

    void OpenEmpty()
    {
        dialogs.Expect(NoRecords);
        Open();
    }

    void Open()
    {
        window.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        window.Show();
    }

    QStringList Texts(const QStringList& names)
    {
        QStringList texts;
        for (const QString& name : names)
            texts << Text(window, name);
        return texts;
    }

    QString Title() { return Text(window, "txtTitle"); }

    QStringList ViewDates()
    {
        const auto& list = Find<QListWidget>(window, "lstViewDate");
        QStringList dates;
        for (int row = 0; list.isVisible() && row < list.count(); ++row)
            dates << list.item(row)->text();
        return dates;
    }

    QStringList Viewings()
    {
        return Select("SELECT UPCCode, LastViewed FROM LastViewed ORDER BY LastViewed");
    }

    void WillSearch(const QString& option, const QString& text)
    {
        WhenShown("frmSearch", [=](Form& dialog) {
            Choose(dialog, "cboSearchOption", option);
            Enter(dialog, "SearchText", text);
            Trigger(dialog, "cmdOption");
        });
    }

    void SaveCover(const QString& upcCode, const QString& extension = ".jpg")
    {
        QImage cover(20, 30, QImage::Format_RGB32);
        cover.fill(Qt::darkRed);
        // Qt writes no GIF, but reads a picture by its content.
        ASSERT_TRUE(cover.save(app.Graphics.Folder() + upcCode + extension, "PNG"));
    }

    AppForm owner{app};
    frmDVDFile window{owner};
};

TEST_F(DVDFileTest, TheFirstDVDIsScannedAndTypedWithEnterAlone)
{
    SetManufacturer(Db(), "Harbour Light", "012345678905");
    OpenEmpty();
    AddBystanders();
    EXPECT_EQ(window.Mode(), FormMode::Empty);
    EXPECT_FALSE(IsEnabled(window, "modify"));

    Trigger(window, "new");
    EXPECT_FALSE(IsEnabled(window, "save"));
    Type(window,
         ScanText("012345678905") +
             "\n\nthe Miller's Tide\nIda O'Marr\ndr\npg-\n4\n1:5\n1961\n \n \ngif\n3-7-04\n-1234.5\n3/1\n");
    EXPECT_EQ(dialogs.Beeps, 1);
    const QStringList tidied{"txtUPCCode", "txtLabel", "txtTime", "txtPurchaseDate", "txtPrice"};
    const QStringList expected{"012345678905", "Harbour Light", "01:05", "03/07/2004", "($1,234.50)"};
    EXPECT_EQ(Texts(tidied), expected);

    Trigger(window, "save");
    EXPECT_EQ(
        Select("SELECT UPCCode, ArticleTitle, Title, Stars, Label, Type, Discs, Time, ReleaseYear, RatingID, "
               "WideScreen, [B&W], PurchaseDate, Price, StoreID FROM DVDs"),
        QStringList{
            "012345678905|2|Miller's Tide|Ida O'Marr|Harbour Light|6|4|01:05:00|1961|3|0|1|2004-03-07|"
            "-1234.5|5"});
    EXPECT_EQ(window.Mode(), FormMode::View);
    EXPECT_EQ(Texts(tidied), expected);
    EXPECT_EQ(
        Texts({"txtTitle", "txtStars", "cboType", "cboRating", "txtDiscs", "txtReleaseYear", "cboStore"}),
        (QStringList{"The Miller's Tide", "Ida O'Marr", "Drama", "PG-13", "4", "1961", "Gift"}));
    EXPECT_FALSE(Find<QCheckBox>(window, "chkWideScreen").isChecked());
    EXPECT_TRUE(Find<QCheckBox>(window, "chkBW").isChecked());
    EXPECT_EQ(ViewDates(), QStringList{"01/03/2026"});

    // The label has been learnt, and a blank makes no other code.
    Trigger(window, "new");
    Type(window, "012345678905 \nh");
    EXPECT_EQ(Text(window, "txtLabel"), "Harbour Light");
    Type(window, "\nAgain");
    dialogs.Expect("This record already exists");
    Trigger(window, "save");
}

TEST_F(DVDFileTest, AnAddNeedsOnlyCodeAndTitleAndThenShowsTheFirstDVD)
{
    OpenShelf();
    AddBystanders();
    Trigger(window, "movelast");
    Trigger(window, "new");
    Type(window, "444\nmarl");
    EXPECT_EQ(Text(window, "txtLabel"), "Marlinspike");
    dialogs.Expect("Title is a required field");
    Trigger(window, "save");
    Type(window, "Theatre of Moths");
    Trigger(window, "save");

    EXPECT_EQ(Select("SELECT ArticleTitle, Title, Type, Discs, Time, Price, PurchaseDate FROM DVDs WHERE "
                     "UPCCode = '444'"),
              QStringList{"NULL|Theatre of Moths|NULL|NULL|NULL|NULL|NULL"});
    EXPECT_EQ(Title(), "Dry Gulch");
    EXPECT_EQ(Status(window), "Record 1 of 4");
}

TEST_F(DVDFileTest, AScanThatIsSavedWithoutLeavingItsBoxIsDecoded)
{
    OpenShelf();
    AddBystanders();
    Trigger(window, "modify");
    Trigger(window, "cancel");
    Trigger(window, "modify"); // the focus is in the UPC box already
    Type(window, ScanText("012345678905"));
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT UPCCode FROM DVDs WHERE Title = 'Dry Gulch'"), QStringList{"012345678905"});
}

TEST_F(DVDFileTest, ViewingsAddUpNewestFirstAndFollowACorrectedCode)
{
    OpenShelf();
    AddBystanders();
    Trigger(window, "modify");
    Enter(window, "txtViewDate", "1/2/2026");
    Trigger(window, "save");
    EXPECT_EQ(Status(window), "Record 1 of 3");

    Trigger(window, "modify");
    Type(window, "1'1");
    Enter(window, "txtTime", "");
    Enter(window, "txtPrice", "");
    Trigger(window, "save");
    EXPECT_EQ(ViewDates(), (QStringList{"02/01/2026", "31/12/2025"}));
    EXPECT_EQ(Viewings(), (QStringList{"1'1|2025-12-31", "1'1|2026-01-02"}));
    EXPECT_EQ(Texts({"txtTime", "txtPrice"}), (QStringList{"01:45", ""}));

    Trigger(window, "movenext");
    EXPECT_EQ(ViewDates(), QStringList{});
    Trigger(window, "moveprior");
    EXPECT_EQ(Text(window, "txtUPCCode"), "1'1");
}

TEST_F(DVDFileTest, ACorrectedCodeTakesItsCoversAlongOrSaysWhichStayed)
{
    SaveCover("111");
    SaveCover("222");
    SaveCover("222", ".gif");
    SaveCover("Kept", ".bmp");
    // Only pictures go with a code, and only a picture of the new code keeps the old ones where they are.
    WriteFile(app.Graphics.Folder() + "1'1.txt", "a note");
    WriteFile(app.Graphics.Folder() + "444.txt", "a note");
    // A folder of a picture's name is no picture, and no cover can take its name.
    ASSERT_TRUE(QDir(app.Graphics.Folder()).mkdir("555.jpg"));
    OpenShelf();
    const struct {
        QString Title, Code;
        QStringList Pictures, Left;
        bool Shown;
    } cases[] = {
        {"Dry Gulch", "1'1", {"1'1.jpg", "1'1.txt", "222.gif", "222.jpg", "444.txt", "Kept.bmp"}, {}, true},
        // The new code's own picture is shown, and the DVD's are named as they stay.
        {"The Lantern Keeper",
         "kept",
         {"1'1.jpg", "1'1.txt", "222.gif", "222.jpg", "444.txt", "Kept.bmp"},
         {"222.gif", "222.jpg"},
         true},
        {"Dry Gulch", "444", {"1'1.txt", "222.gif", "222.jpg", "444.jpg", "444.txt", "Kept.bmp"}, {}, true},
        {"Dry Gulch",
         "555",
         {"1'1.txt", "222.gif", "222.jpg", "444.jpg", "444.txt", "Kept.bmp"},
         {"444.jpg"},
         false},
    };
    for (const auto& [title, code, pictures, left, shown] : cases) {
        SCOPED_TRACE(code.toStdString());
        Trigger(window, "movefirst");
        while (Title() != title)
            Trigger(window, "movenext");
        Trigger(window, "modify");
        Enter(window, "txtUPCCode", code);
        if (!left.isEmpty())
            dialogs.Expect("could not be renamed to match it and stays as\n" + app.Graphics.Folder() +
                           left.join('\n' + app.Graphics.Folder()));
        Trigger(window, "save");
        EXPECT_EQ(Text(window, "txtUPCCode"), code);
        EXPECT_EQ(Select("SELECT UPCCode FROM DVDs WHERE Title = ?", {TitleFields(title)[1].second}),
                  QStringList{code});
        EXPECT_EQ(QDir(app.Graphics.Folder()).entryList(QDir::Files), pictures);
        EXPECT_EQ(Find(window, "imgFrontCover").isVisible(), shown);
        for (const QString& picture : left)
            EXPECT_TRUE(Contains(LogText(), "The cover " + app.Graphics.Folder() + picture)) << picture;
    }
}

TEST_F(DVDFileTest, ModifyShowsWhatIsStoredAndASaveWritesOnlyWhatWasChanged)
{
    AddDVD("0012345678905", "Abbey"); // a code that its rule would shorten
    OpenShelf();
    Db().Execute("UPDATE DVDs SET Stars = 'Earlier'");
    Trigger(window, "modify");
    EXPECT_EQ(Text(window, "txtStars"), "Earlier");
    Db().Execute("UPDATE DVDs SET Stars = 'Later', Type = 3, [B&W] = 1, Price = 5");
    AddBystanders();
    Enter(window, "txtLabel", "Heron");
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT UPCCode, Label, Stars, Type, [B&W], Price FROM DVDs WHERE Title = 'Abbey'"),
              QStringList{"0012345678905|Heron|Later|3|1|5"});
}

TEST_F(DVDFileTest, EachFieldChangedAloneReachesItsOwnColumnsAndNoOthers)
{
    AddDVD("111", "Dry Gulch",
           {{"Label", "Marlinspike"},
            {"Stars", "Ida O'Marr"},
            {"Type", Western},
            {"Discs", 1},
            {"Time", QTime(1, 45)},
            {"ReleaseYear", 1961},
            {"RatingID", 1},
            {"WideScreen", true},
            {"B&W", false},
            {"PurchaseDate", QDate(2001, 3, 4)},
            {"Price", Money{999}},
            {"StoreID", 1}});
    Open();
    AddBystanders();
    const QStringList columns{"UPCCode",    "Label", "ArticleTitle", "Title",       "Stars",
                              "Type",       "Discs", "Time",         "ReleaseYear", "RatingID",
                              "WideScreen", "[B&W]", "PurchaseDate", "Price",       "StoreID"};
    const QList<FieldEdit> edits = {
        {"txtTitle", "The Gulch", {{"ArticleTitle", "2"}, {"Title", "Gulch"}}},
        {"txtLabel", "Heron", {{"Label", "Heron"}}},
        {"txtStars", "Pell Dvořák", {{"Stars", "Pell Dvořák"}}},
        {"cboType", "Comedy", {{"Type", "3"}}},
        {"txtDiscs", "2", {{"Discs", "2"}}},
        {"txtTime", "2:10", {{"Time", "02:10:00"}}},
        {"txtReleaseYear", "1962", {{"ReleaseYear", "1962"}}},
        {"cboRating", "PG", {{"RatingID", "2"}}},
        {"chkWideScreen", {}, {{"WideScreen", "0"}}},
        {"chkBW", {}, {{"[B&W]", "1"}}},
        {"txtPurchaseDate", "7/8/2002", {{"PurchaseDate", "2002-07-08"}}},
        {"txtPrice", "4.5", {{"Price", "4.5"}}},
        {"cboStore", "Gift", {{"StoreID", "5"}}},
        {"txtUPCCode", "222", {{"UPCCode", "222"}}},
    };
    const auto stored = [&] {
        const QStringList rows = Select("SELECT " + columns.join(", ") + " FROM DVDs");
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0).split('|');
    };
    SaveEachAlone(window, stored, columns, edits);
}

TEST_F(DVDFileTest, ADuplicateCodeKeepsWhatWasTypedAndWritesNothing)
{
    OpenShelf();
    AddBystanders();
    for (const QString& command : QStringList{"new", "modify"}) {
        SCOPED_TRACE(command);
        const QStringList before = Viewings();
        Trigger(window, command);
        Type(window, "222\n\nSecond Copy");
        Enter(window, "txtViewDate", "1/2/2026\n");
        dialogs.Expect("This record already exists in the database.");
        Trigger(window, "save");
        EXPECT_EQ(Texts({"txtTitle", "txtViewDate"}), (QStringList{"Second Copy", "01/02/2026"}));
        EXPECT_EQ(Viewings(), before);

        Enter(window, "txtUPCCode", command);
        Trigger(window, "save");
        EXPECT_EQ(Viewings().size(), before.size() + 1);
    }
    EXPECT_EQ(Select("SELECT UPCCode FROM DVDs WHERE Title = 'Second Copy' ORDER BY UPCCode"),
              (QStringList{"modify", "new"}));
}

TEST_F(DVDFileTest, TextThatCannotBeStoredIsRefusedByTheNameOfItsField)
{
    OpenShelf();
    const QList<std::array<QString, 3>> cases{
        {"txtUPCCode", "", "UPC Code is a required field"},
        {"txtDiscs", "two", "Number of Discs must be a number"},
        {"txtDiscs", "-2", "Number of Discs must be a number"},
        {"txtReleaseYear", "196x", "Release Year must be a number"},
        {"txtReleaseYear", "-1968", "Release Year must be a number"},
        {"txtPrice", "12,50\n", "Purchase Price must be a price"},
        {"txtPrice", "999999999999.999", "Purchase Price must be a price"},
        {"txtTime", "24:00", "Total Time must be a time"},
        {"txtPurchaseDate", "2/30/2004", "Purchase Date must be a date"},
        {"txtViewDate", "today", "Last Viewed must be a date"},
    };
    for (const auto& [field, keys, message] : cases) {
        SCOPED_TRACE(field);
        Trigger(window, "modify");
        Enter(window, "txtTitle", "Changed");
        Enter(window, field, keys);
        dialogs.Expect(message);
        Trigger(window, "save");
        EXPECT_EQ(Focused(window), field);
        dialogs.Expect(Unsaved, Answer::Yes);
        Trigger(window, "cancel");
        EXPECT_EQ(Title(), "Dry Gulch");
    }
}

TEST_F(DVDFileTest, AFailedViewingTakesTheDVDBackWithIt)
{
    OpenShelf();
    Trigger(window, "new");
    Type(window, "444\n\nHalf Saved");
    Enter(window, "txtViewDate", "1/2/2026");
    Db().Execute("DROP TABLE LastViewed");
    dialogs.Expect("Unexpected Error in frmDVDFile:UpdateFields", Answer::Cancel);
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT COUNT(*) FROM DVDs"), QStringList{"3"});
    EXPECT_EQ(lifetime.ExitCode(), EXIT_FAILURE);
}

TEST_F(DVDFileTest, AnOpenEditSurvivesEveryNoAndAnotherWindow)
{
    OpenShelf();
    AddBystanders();
    Trigger(window, "modify");
    Enter(window, "txtTitle", "Wet Gulch");
    for (const QString& command : QStringList{"cancel", "return", "mnuExit", "mnuView_1", "mnuViewType"}) {
        dialogs.Expect(Unsaved, Answer::No);
        Trigger(window, command);
    }
    dialogs.Expect(Unsaved, Answer::No);
    EXPECT_FALSE(window.close());
    WhenShown("frmAbout", [](Form& about) { about.close(); });
    Trigger(window, "mnuHelpAbout");

    Type(window, " II");
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT Title FROM DVDs WHERE UPCCode = '111'"), QStringList{"Wet Gulch II"});
    Trigger(window, "mnuExit");
    EXPECT_TRUE(lifetime.HasEnded());
    EXPECT_EQ(lifetime.ExitCode(), EXIT_SUCCESS);
}

TEST_F(DVDFileTest, FindsByStarTitleAndWholeCode)
{
    OpenShelf();
    AddBystanders();
    Trigger(window, "findnext");
    EXPECT_EQ(dialogs.Beeps, 1);

    WillSearch("Search for Star's Name", "DVOŘ");
    Trigger(window, "search");
    EXPECT_EQ(Title(), "The Lantern Keeper");
    Trigger(window, "findnext");
    Trigger(window, "findnext");
    EXPECT_EQ(Title(), "Salt and Lanterns");
    EXPECT_EQ(dialogs.Beeps, 2);

    WillSearch("Search for UPC Code", "11");
    dialogs.Expect("No information found for '11'");
    WillSearch("Search for UPC Code", "111%");
    Trigger(window, "search");
    EXPECT_EQ(Title(), "Dry Gulch");

    WillSearch("Search for DVD Title", "the lantern keep");
    Trigger(window, "search");
    WillSearch("Search for DVD Title", "Dvořák");
    dialogs.Expect("No information found");
    WhenShown("frmSearch", [](Form& dialog) { Trigger(dialog, "cmdReturn"); });
    Trigger(window, "search");

    // After the miss a change still goes to the DVD on display, which stays there.
    Trigger(window, "modify");
    Enter(window, "txtDiscs", "7");
    Trigger(window, "save");
    EXPECT_EQ(Select("SELECT UPCCode FROM DVDs WHERE Discs = 7"), QStringList{"222"});
    EXPECT_EQ(Title(), "The Lantern Keeper");
}

TEST_F(DVDFileTest, FiltersByTheDVDTypesInUseUntilSortedAgain)
{
    AddAlbum("1", "An Album", "Someone", {{"Type", 5}});
    OpenShelf();
    WhenShown("frmSelectType", [](Form& picker) {
        EXPECT_EQ(Items(picker, "cboType").mid(1), (QStringList{"Comedy", "Western"}));
        Choose(picker, "cboType", "Western");
        Trigger(picker, "cmdOkay");
    });
    Trigger(window, "mnuViewType");
    Trigger(window, "movenext");
    EXPECT_EQ(Texts({"lblView", "txtTitle"}),
              (QStringList{"Viewing All 'Western' DVD's", "Salt and Lanterns"}));
    EXPECT_EQ(Status(window), "Record 2 of 2");

    Trigger(window, "mnuView_1");
    EXPECT_EQ(Text(window, "lblView"), "Viewing All DVD's");
    EXPECT_EQ(Status(window), "Record 1 of 3");
}

TEST_F(DVDFileTest, DeletingEverythingLeavesAnEmptyWindowAndTheViewings)
{
    SaveCover("111");
    OpenShelf();
    AddBystanders();
    Trigger(window, "movelast");
    EXPECT_FALSE(Find(window, "imgFrontCover").isVisible());
    dialogs.Expect("Are you sure", Answer::No);
    Trigger(window, "delete");
    for (const QString& neighbour : QStringList{"The Lantern Keeper", "Dry Gulch"}) {
        dialogs.Expect("Are you sure", Answer::Yes);
        Trigger(window, "delete");
        EXPECT_EQ(Title(), neighbour);
    }
    EXPECT_TRUE(Find(window, "imgFrontCover").isVisible());

    dialogs.Expect("Are you sure", Answer::Yes);
    dialogs.Expect(NoRecords);
    Trigger(window, "delete");
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(ViewDates(), QStringList{});
    EXPECT_FALSE(Find(window, "imgFrontCover").isVisible());
    EXPECT_EQ(Viewings(), QStringList{"111|2025-12-31"});

    // An add that is given up goes back to the empty window without a further message.
    Trigger(window, "new");
    Trigger(window, "cancel");
    EXPECT_EQ(window.Mode(), FormMode::Empty);
}

TEST_F(DVDFileTest, WorksFromAnyTabAndLeavesTheMainWindowAsItWas)
{
    AddAlbum("1", "An Album", "Someone", {{"UPCCode", "999"}});
    AddDVD("111", "Dry Gulch");
    AddDVD("222", "The Lantern Keeper");
    MainMenu mainWindow(app);
    mainWindow.Show();
    AddBystanders();
    Find<QTabWidget>(mainWindow, "SSTab1").setCurrentIndex(2);
    Trigger(mainWindow, "new");
    Enter(mainWindow, "txtPrice", "4");

    WhenShown("frmDVDFile", [this](Form& dvds) {
        dialogs.Expect("Are you sure", Answer::Yes);
        Trigger(dvds, "delete");
        Trigger(dvds, "print");

        // Exit asks for each open edit, and one No keeps both.
        Trigger(dvds, "modify");
        Enter(dvds, "txtStars", "Ida");
        dialogs.Expect(Unsaved, Answer::Yes);
        dialogs.Expect(Unsaved, Answer::No);
        Trigger(dvds, "mnuExit");
        Trigger(dvds, "save");
        dialogs.Expect(Unsaved, Answer::No);
        Trigger(dvds, "mnuExit");
        Trigger(dvds, "return");
    });
    WhenShown("frmReports", [this](Form& menu) {
        Choose(menu, "cboReportNames", "DVD Cover");
        WhenShown("frmPreview", [](Form& preview) { preview.close(); });
        Trigger(menu, "view");
        menu.close();
    });
    Trigger(mainWindow, "mnuDVDs");
    EXPECT_EQ(Select("SELECT UPCCode, Stars FROM DVDs"), QStringList{"222|Ida"});

    Trigger(mainWindow, "save");
    EXPECT_EQ(Select("SELECT CDNumber FROM MyCDs WHERE Price = 4"), QStringList{"1"});
}

} // namespace
