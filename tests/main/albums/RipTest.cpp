// An album's MP3 rip in the main window: its folders, the import of tracks and cover, and playing.
#include "main/albums/MainMenu.h"
#include "main/albums/RipFiles.h"
#include "main/database/Records.h"
#include "main/tools/MP3Folders.h"
#include "platform/sound/SoundPlayer.h"
#include "support/FormTest.h"
#include "support/SoundFiles.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <ostream>

void PrintTo(const RipName& name, std::ostream* out)
{
    *out << "disc " << name.DiscNumber << ", track " << name.TrackNumber << ", '" << name.Title.toStdString()
         << "'";
}

namespace {

constexpr char CoverQuestion[] = "A Graphic exists for this CD";
constexpr char TracksQuestion[] = "Track information exists for this CD";

class Rip : public FormTest {
protected:
    Rip()
    {
        registry.SetRegistryValue(RegistryRoot::CurrentUser, R"(Software\Microsoft\MediaPlayer\Preferences)",
                                  "SavedTrackFoldersRipDir", m_music);
        QDir().mkpath(app.Graphics.Folder());
        AddBystanders();
    }

    void AddRippedAlbum(const DiscFolders& folders, const QString& upcCode = "")
    {
        AddAlbum("K'7", "Salt Roads", "O'Neil", {{"MP3File", true}, {"UPCCode", upcCode}, {"#Disks", 2}});
        SaveMP3Directories(Db(), "K'7", folders);
    }

    // The paths are relative to the music folder, or full.
    void AddFiles(const QStringList& paths, double seconds = 0.2, const QString& artist = "")
    {
        const QString tone = temporary.filePath("tone.mp3");
        MakeTone(tone, seconds, {"-id3v2_version", "3", "-metadata", "artist=" + artist});
        for (const QString& path : paths)
            WriteFile(QDir(m_music).filePath(path), ReadFile(tone));
    }

    static void AddCover(const QString& path, QSize size = {8, 8}) { WriteFile(path, CoverPicture(size)); }

    QStringList Tracks()
    {
        return Select("SELECT DiscNumber, TrackNumber, SelectionName FROM CDTitles ORDER BY 1, 2");
    }

    const QString m_music = MakeFolder("Music");
    MainMenu m_window{app};
};

class Playing : public Rip {
protected:
    void ShowTracksTab(double seconds, const DiscFolders& folders = {{1, "One/"}, {2, "Two/"}},
                       const QStringList& files = {"One/01 A.mp3", "One/02.mp3", "Two/2-01 C.mp3",
                                                   "Two/2-02 D.mp3"})
    {
        AddRippedAlbum(folders);
        AddFiles(files, seconds);
        for (int row = 0; row < 4; ++row)
            AddTrack("K'7", row / 2 + 1, row % 2 + 1, "Song");
        m_window.Show();
        SelectTab(1);
        QObject::connect(&Sound(), &SoundPlayer::ModeChanged, &m_window, [this] {
            if (Sound().Mode() == PlayerMode::Playing)
                m_played << QString::number(Grid().currentIndex().row()) + ':' +
                                Sound().FileName().mid(m_music.size());
        });
    }

    void SelectTab(int tab) { Find<QTabWidget>(m_window, "SSTab1").setCurrentIndex(tab); }
    QTableView& Grid() { return Find<QTableView>(m_window, "grdTracks"); }
    SoundPlayer& Sound() { return *m_window.findChild<SoundPlayer*>(); }
    bool FallsSilent()
    {
        return QTest::qWaitFor([this] { return Sound().Mode() != PlayerMode::Playing; }, 60'000);
    }

    QStringList m_played; // the highlighted row and the file, each time that sound starts
};

} // namespace

TEST(RipFiles, ANameIsADiscANumberASeparatorAndATitle)
{
    const std::pair<QString, std::optional<RipName>> cases[] = {
        {"01 Salt Roads.mp3", RipName{1, "Salt Roads"}},
        {"112 St. Anne's No. 2.MP3", RipName{12, "St. Anne's No. 2"}},
        {"201 Tide.mp3", RipName{1, "Tide", 2}},
        {"200 Tides.mp3", RipName{200, "Tides"}},
        {"010 Tide.mp3", RipName{10, "Tide"}},
        {"3. Tide.mp3", RipName{3, "Tide"}},
        {"01 - Tide - Live.mp3", RipName{1, "Tide - Live"}},
        {"01-Tide.mp3", RipName{1, "Tide"}},
        {"01.High_Tide.mp3", RipName{1, "High Tide"}},
        {"05_Salt_and_Iron.mp3", RipName{5, "Salt and Iron"}},
        {"06 Salt_Iron.mp3", RipName{6, "Salt_Iron"}},
        {"02_Tide.mp3", RipName{2, "Tide"}},
        {"02_-_Tide.mp3", RipName{2, "Tide"}},
        {"02 – Tide.mp3", RipName{2, "Tide"}},
        {"2-01 Tide.mp3", RipName{1, "Tide", 2}},
        {"2.12 - 99 Tides.mp3", RipName{12, "99 Tides", 2}},
        {"10-01 Tide.mp3", RipName{1, "Tide", 10}},
        {"01 - 1979.mp3", RipName{1, "1979"}},
        {"1-1979.mp3", RipName{1, "1979"}},
        {"07-99 Tides.mp3", RipName{7, "99 Tides"}},
        {"04 99 Tides.mp3", RipName{4, "99 Tides"}},
        {"05.Mr. Tide.mp3", RipName{5, "Mr. Tide"}},
        {"01 1-800 Love.mp3", RipName{1, "1-800 Love"}},
        {"03 ...And Tide.mp3", RipName{3, "...And Tide"}},
        {"03...And Tide.mp3", RipName{3, "...And Tide"}},
        {"03....And Tide.mp3", RipName{3, "...And Tide"}},
        {"04 -40 Degrees.mp3", RipName{4, "-40 Degrees"}},
        {"01.mp3", RipName{1, ""}},
        {"2-01 -.mp3", RipName{1, "", 2}},
        {"4'33.mp3", RipName{4, ""}},
        {"Salt Roads.mp3", std::nullopt},
        {"99999999999 Tide.mp3", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ParseRipName(name), expected) << name;

    // The other files of the folder tell what the first one's two numbers are.
    const std::pair<QStringList, RipName> folders[] = {
        {{"2-50 Ways.mp3", "1-Tide.mp3"}, {2, "50 Ways"}},
        {{"14-03 Tides.mp3", "01-Tide.mp3"}, {14, "03 Tides"}},
        {{"07-99 Tides.mp3", "07-99 Tides (1).mp3"}, {7, "99 Tides"}},
        {{"02 - 01 - Tide.mp3", "02 - 02 - Ebb.mp3"}, {1, "Tide", 2}},
        {{"2-01 Tide.mp3", "2-02 Ebb.mp3", "01 Salt.mp3"}, {1, "Tide", 2}},
        {{"2-01_Flood.mp3", "202 Neap.mp3"}, {1, "Flood", 2}},
    };
    for (const auto& [names, expected] : folders)
        EXPECT_EQ(ParseRipName(names.first(), names), expected) << names.first();
}

TEST(RipFiles, OnlyTheWordTrackWithANumberIsGeneric)
{
    for (const QString& title : QStringList{"Track 1", "track01", "TRACK 007", "tRaCk 12"})
        EXPECT_TRUE(IsGenericTitle(title)) << title;
    for (const QString& title : QStringList{"Bonus Track 1 (Demo)", "Hidden Track 2", "Track-7 Remix",
                                            "Track 3 Reprise", "Soundtrack 2", "Audio Track 01", "Track #3",
                                            "Track  4", "Track", "Tracks 5", "Track 6b", "One Track Mind"})
        EXPECT_FALSE(IsGenericTitle(title)) << title;
}

TEST_F(Rip, ANewAlbumGetsItsTracksAndCoverFromATwoDiscRip)
{
    const QString elsewhere = MakeFolder("Elsewhere");
    AddFiles({"O'Neil/02 It's Late.MP3", "O'Neil/01 Žalm.mp3"}, 4, " Dvořák & O'Neil  ");
    // A tag that the track tab's field would refuse is cut before the note, not halfway through it.
    const QString longArtist = QString(254, 'q');
    AddFiles({elsewhere + "01 Coda.mp3"}, 62, longArtist + "🎵 Band");
    AddCover(m_music + "O'Neil/Folder.JPG");
    m_window.Show();

    Trigger(m_window, "new");
    Enter(m_window, "txtCDNumber", "K'7");
    Enter(m_window, "txtUPCCode", "012345678905\n\nSalt Roads\nO'Neil\nHeron");
    Enter(m_window, "txtDiscs", "2");
    Trigger(m_window, "chkMP3");
    WhenShown("frmMP3Directories", [&](Form& folders) {
        Enter(folders, "txtMP3Directory_0", "o'neil");
        Enter(folders, "txtMP3Directory_1", elsewhere);
        Trigger(folders, "save");
    });
    Trigger(m_window, "cmdMP3Directories");
    EXPECT_TRUE(m_window.DataChanged());
    EXPECT_EQ(Text(m_window, "txtMP3Directory_0"), "o'neil/");

    dialogs.Expect("Be sure to add 'My CD' information");
    dialogs.Expect(CoverQuestion, Answer::Yes);
    dialogs.Expect(TracksQuestion, Answer::Yes);
    Trigger(m_window, "save");

    EXPECT_EQ(Select("SELECT * FROM CDTitles ORDER BY DiscNumber, TrackNumber"),
              (QStringList{"K'7|012345678905|1|1|Žalm|Dvořák & O'Neil|NULL|00:00:04",
                           "K'7|012345678905|1|2|It's Late|Dvořák & O'Neil|NULL|00:00:04",
                           "K'7|012345678905|2|1|Coda|" + longArtist + "|NULL|00:01:02"}));
    EXPECT_EQ(GetManufacturer(Db(), "012345678905"), "Heron");
    EXPECT_EQ(Text(m_window, "txtTracks"), "3");
    EXPECT_EQ(Text(m_window, "txtTotalTime_0"), "01:10");
    EXPECT_TRUE(Find(m_window, "imgFrontCover").isVisible());
    EXPECT_EQ(ReadFile(app.Graphics.Folder() + "012345678905.jpg"), ReadFile(m_music + "O'Neil/Folder.JPG"));

    // The next album inherits no folder, and with both taken, this one's next display asks nothing.
    Trigger(m_window, "new");
    EXPECT_EQ(Text(m_window, "txtMP3Directory_0"), "");
    Trigger(m_window, "cancel");
}

TEST_F(Rip, NoChangesNothingAndOnlyARippedAlbumIsAskedAgain)
{
    AddRippedAlbum({{1, "One/"}});
    AddFiles({"One/01 A.mp3"});
    AddCover(m_music + "One/folder.jpg");
    for (int display = 0; display < 2; ++display) {
        dialogs.Expect(CoverQuestion, Answer::No);
        dialogs.Expect(TracksQuestion, Answer::No);
    }
    m_window.Show();
    WhenShown("frmMP3Directories", [](Form& folders) { Trigger(folders, "return"); });
    Trigger(m_window, "cmdMP3Directories");
    EXPECT_TRUE(Tracks().isEmpty());
    EXPECT_FALSE(app.Graphics.HasAnyFile("K'7"));

    Db().Update("Platterbook", {{"MP3File", false}}, {{"CDNumber", "K'7"}});
    m_window.DisplayFields();
}

TEST_F(Rip, WhatCannotBeImportedIsPassedOver)
{
    AddRippedAlbum({{1, "One/"}, {3, "Three/"}, {4, ""}, {5, "Five/"}, {6, "Six/"}, {7, "Seven/"}});
    AddFiles({"One/01 A.mp3", "One/1 Again.mp3", "One/Bonus.mp3", "One/03 Cover.txt", "Three/01 B.mp3",
              "Three/02 TRACK 2.mp3", "Three/03 C.mp3", "One/02 Bonus Track 1 (Demo).mp3", "One/04 - .mp3",
              "One/2-05_Stray.mp3", "Six/01.mp3", "Six/Song.mp3", "Seven/01 D.mp3", "Seven/1 E.mp3"});
    WriteFile(m_music + "One/Folder.jpg", "damaged");
    WriteFile(m_music + "Five/01 Damaged.mp3", "ID3");
    MakeTone(m_music + "Five/02 Half Rate.mp3", 3, {"-ar", "11025"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    dialogs.Expect("These MP3 files of 'One/' give the same track number, so none of them was imported:\n"
                   "'01 A.mp3'\n'1 Again.mp3'\n"
                   "These MP3 files of 'One/' name no track of the disc, so they were not imported:\n"
                   "'04 - .mp3'\n'2-05_Stray.mp3'\n'Bonus.mp3'\n");
    dialogs.Expect("for \n'Three/' \n because the file names are listed as 'Track nn'");
    dialogs.Expect("for \n'Six/' \n because no file of this disc is named like");
    dialogs.Expect("These MP3 files of 'Seven/' give the same track number");
    m_window.Show();

    // The disc that stopped on a generic name keeps none of its tracks.
    EXPECT_EQ(Tracks(), (QStringList{"1|2|Bonus Track 1 (Demo)", "5|1|Damaged", "5|2|Half Rate"}));
    // A length that the reader cannot measure is unknown.
    EXPECT_EQ(Select("SELECT TrackTime, NewTrackTime FROM CDTitles WHERE DiscNumber = 5"),
              (QStringList{"NULL|NULL", "NULL|NULL"}));
    EXPECT_TRUE(Contains(LogText(), "disc 2"));
}

TEST_F(Rip, ADiscThatStoppedIsOfferedAgainAndNoDiscIsImportedTwice)
{
    AddRippedAlbum({{1, "One/"}, {2, "Two/"}, {3, "Three/"}});
    AddFiles({"One/01 A.mp3", "Two/01 B.mp3", "Two/02 Track 2.mp3", "Three/1-01_C.mp3", "Three/102 D.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    dialogs.Expect("for \n'Two/' \n because the file names are listed as 'Track nn'");
    m_window.Show();
    EXPECT_EQ(Tracks(), (QStringList{"1|1|A", "3|1|C", "3|2|D"}));

    ASSERT_TRUE(QFile::rename(m_music + "Two/02 Track 2.mp3", m_music + "Two/02 E.mp3"));
    AddFiles({"One/02 New.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    m_window.DisplayFields();
    EXPECT_EQ(Tracks(), (QStringList{"1|1|A", "2|1|B", "2|2|E", "3|1|C", "3|2|D"}));
    m_window.DisplayFields();
}

TEST_F(Rip, ANameThatIsNotUtf8IsReadInTheWesternCodePage)
{
    AddRippedAlbum({{1, "Old/"}});
    AddFiles({"Old/tone.mp3", "Old/other.mp3"}, 4);
    for (const auto& [file, name] :
         {std::pair{"tone.mp3", "03 Caf\xE9 Noir.mp3"}, {"other.mp3", "04 Don\x92t \x93Go\x94 \x85.mp3"}}) {
        ASSERT_EQ(std::rename(QFile::encodeName(m_music + "Old/" + QLatin1String(file)),
                              QFile::encodeName(m_music + "Old/") + name),
                  0);
    }
    dialogs.Expect(TracksQuestion, Answer::Yes);
    m_window.Show();

    EXPECT_EQ(Select("SELECT TrackNumber, SelectionName, NewTrackTime FROM CDTitles ORDER BY TrackNumber"),
              (QStringList{"3|Café Noir|00:00:04", "4|Don’t “Go” …|00:00:04"}));
}

TEST_F(Rip, AMovedRipIsAskedForAndAnExistingPictureStays)
{
    const QString moved = MakeFolder("Moved");
    AddRippedAlbum({{1, "One\\"}, {2, "Two\\"}});
    AddFiles({moved + "One/01 A.mp3"});
    AddCover(moved + "One/folder.jpg");
    WriteFile(app.Graphics.Folder() + "K'7.JPG", "mine");
    // What another system leaves of a rip that was moved away is no rip.
    WriteFile(m_music + "One/._01 A.mp3", "leftover");

    dialogs.Expect(TracksQuestion, Answer::Yes);
    dialogs.ExpectInput("/nowhere");
    dialogs.ExpectInput(moved.chopped(1));
    dialogs.Expect(CoverQuestion, Answer::Yes);
    dialogs.ExpectInput("");
    dialogs.Expect("MP3 Track Import Canceled by User");
    m_window.Show();

    EXPECT_TRUE(Contains(dialogs.Shown.value(1).Text, "default location of '" + m_music + "'\n"));
    EXPECT_EQ(Tracks(), QStringList{"1|1|A"});
    EXPECT_EQ(QDir(app.Graphics.Folder()).entryList(QDir::Files), QStringList{"K'7.JPG"});
    EXPECT_EQ(ReadFile(app.Graphics.Folder() + "K'7.JPG"), "mine");

    // Now that the album has tracks, the disc that was cancelled is offered only once its files are there.
    m_window.DisplayFields();
    AddFiles({"Two/01 B.mp3"});
    dialogs.Expect(TracksQuestion, Answer::No);
    m_window.DisplayFields();
}

TEST_F(Rip, ASetRippedADiscAtATimeIsOfferedADiscOnceItsFilesAreThere)
{
    AddRippedAlbum({{1, "One/"}, {2, "Two/"}, {3, "Three/"}});
    AddTrack("K'7", 1, 1, "A");
    QDir().mkpath(m_music + "Two");
    m_window.Show();
    m_window.DisplayFields();

    AddFiles({"Three/01 C.mp3", "Three/02 D.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    m_window.DisplayFields();
    EXPECT_EQ(Tracks(), (QStringList{"1|1|A", "3|1|C", "3|2|D"}));
    m_window.DisplayFields();
}

TEST_F(Rip, TheAnswerForAFullPathIsTheFolderItself)
{
    const QString moved = MakeFolder("Moved");
    AddRippedAlbum({{1, temporary.filePath("Gone/")}});
    AddFiles({moved + "01 A.mp3"});
    AddCover(moved + "folder.jpg");

    dialogs.Expect(TracksQuestion, Answer::Yes);
    dialogs.ExpectInput(moved.chopped(1));
    dialogs.Expect(CoverQuestion, Answer::Yes);
    m_window.Show();

    EXPECT_EQ(Tracks(), QStringList{"1|1|A"});
    EXPECT_TRUE(app.Graphics.HasAnyFile("K'7"));
}

TEST_F(Rip, ALargeCoverThatIsTakenIsShownAndNotOfferedAgain)
{
    AddRippedAlbum({{1, "One/"}});
    AddTrack("K'7", 1, 1, "A");
    QDir().mkpath(m_music + "One");
    AddCover(m_music + "One/folder.jpg", {1200, 800});
    // Qt holds no picture above its limit, which real pictures reach at 33 megapixels.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });

    dialogs.Expect(CoverQuestion, Answer::Yes);
    m_window.Show();
    EXPECT_TRUE(Find(m_window, "imgFrontCover").isVisible());
    m_window.DisplayFields();
    EXPECT_TRUE(Find(m_window, "imgFrontCover").isVisible());
}

TEST_F(Rip, ACoverThatWasCutShortIsNotOffered)
{
    AddRippedAlbum({{1, m_music}});
    AddTrack("K'7", 1, 1, "A");
    AddCover(m_music + "Folder.jpg");
    WriteFile(m_music + "Folder.jpg", ReadFile(m_music + "Folder.jpg").chopped(4));
    m_window.Show();
    EXPECT_TRUE(dialogs.Shown.isEmpty());
}

TEST_F(Rip, AFailureAmongADiscsTracksStoresNoneOfThem)
{
    AddRippedAlbum({});
    m_window.Show();
    SaveMP3Directories(Db(), "K'7", {{1, "One/"}});
    AddFiles({"One/01 A.mp3", "One/02 B.mp3"});
    QString refusal = "CREATE TRIGGER NoSecondTrack BEFORE INSERT ON CDTitles FOR EACH ROW "
                      "IF NEW.TrackNumber = 2 THEN SIGNAL SQLSTATE '45000'; END IF";
    if (Db().Dialect() == SQLType::Jet)
        refusal = "CREATE TRIGGER NoSecondTrack BEFORE INSERT ON CDTitles WHEN NEW.TrackNumber = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'Refused'); END";
    Db().Execute(refusal);
    dialogs.Expect(TracksQuestion, Answer::Yes);
    dialogs.Expect("Unexpected Error", Answer::Cancel);
    Trigger(m_window, "mnuView_1");
    EXPECT_TRUE(Tracks().isEmpty());
    EXPECT_EQ(lifetime.ExitCode(), EXIT_FAILURE);
}

TEST_F(Rip, DiscsThatShareAFolderTakeTheirOwnFiles)
{
    AddRippedAlbum({{1, "Set/"}, {2, "Set/"}, {3, "Bonus/"}});
    AddFiles({"Set/01-01 A.mp3", "Set/01-12 B.mp3", "Set/02-01 C.mp3", "Bonus/1-01 D.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    m_window.Show();

    EXPECT_EQ(Tracks(), (QStringList{"1|1|A", "1|12|B", "2|1|C", "3|1|D"}));
}

// A disc not ripped yet takes none of the files of the disc that shares its folder, however the folder
// is written, and is offered once its own are there.
TEST_F(Rip, ADiscWhoseSharedFolderHoldsOnlyAnothersFilesIsNotOffered)
{
    AddRippedAlbum({{1, "Half/"}, {2, m_music + "Half/"}});
    AddFiles({"Half/101 E.mp3", "Half/102 F.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    m_window.Show();
    EXPECT_EQ(Tracks(), (QStringList{"1|1|E", "1|2|F"}));
    m_window.DisplayFields();

    AddFiles({"Half/201 G.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    m_window.DisplayFields();
    EXPECT_EQ(Tracks(), (QStringList{"1|1|E", "1|2|F", "2|1|G"}));
}

TEST_F(Playing, OnlyAPlayFromAFirstTrackGoesOnToTheEnd)
{
    ShowTracksTab(0.2);
    Grid().selectRow(1);
    Trigger(m_window, "cmdPlay");
    ASSERT_TRUE(FallsSilent());
    EXPECT_EQ(std::exchange(m_played, {}), QStringList{"1:One/02.mp3"});

    Grid().selectRow(0);
    Trigger(m_window, "cmdPlay");
    ASSERT_TRUE(FallsSilent());
    EXPECT_EQ(m_played,
              (QStringList{"0:One/01 A.mp3", "1:One/02.mp3", "2:Two/2-01 C.mp3", "3:Two/2-02 D.mp3"}));
}

TEST_F(Playing, TheButtonsStepThroughTheDiscsAndATabChangeStops)
{
    ShowTracksTab(30);
    EXPECT_FALSE(IsEnabled(m_window, "cmdPrev"));
    for (const QString& button : QStringList{"Next", "Next", "Pause", "Play", "Next"})
        Trigger(m_window, "cmd" + button);
    EXPECT_FALSE(IsEnabled(m_window, "cmdNext"));
    Trigger(m_window, "cmdPrev");
    EXPECT_EQ(m_played, (QStringList{"1:One/02.mp3", "2:Two/2-01 C.mp3", "2:Two/2-01 C.mp3",
                                     "3:Two/2-02 D.mp3", "2:Two/2-01 C.mp3"}));

    SelectTab(0);
    EXPECT_EQ(Sound().Mode(), PlayerMode::NotOpen);
}

// A shared folder written in two ways that has moved elsewhere: the disc whose files are not there yet is
// passed over without a word, and the other takes its own.
TEST_F(Rip, ADiscOfAMovedSharedFolderTakesOnlyItsOwnFiles)
{
    const QString moved = MakeFolder("Moved");
    AddRippedAlbum({{1, "Set/"}, {2, "set"}});
    AddFiles({moved + "Set/201 G.mp3", moved + "Set/202 H.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    dialogs.ExpectInput(moved.chopped(1));
    dialogs.ExpectInput(moved.chopped(1));
    m_window.Show();
    EXPECT_EQ(Tracks(), (QStringList{"2|1|G", "2|2|H"}));
}

// Two folders whose names differ only in letter case are two.
TEST_F(Rip, FoldersThatDifferInLetterCaseAreTwo)
{
    AddRippedAlbum({{1, "Set/CD"}, {2, "Set/cd"}});
    AddFiles({"Set/CD/01 A.mp3", "Set/cd/01 X.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    m_window.Show();
    EXPECT_EQ(Tracks(), (QStringList{"1|1|A", "2|1|X"}));
}

// Files that name no disc of those that share their folder are named, not passed over for ever.
TEST_F(Rip, AFileOfNoDiscThatSharesTheFolderIsNamed)
{
    AddRippedAlbum({{1, "One/"}, {2, "Rest/"}, {3, "Rest/"}});
    AddTrack("K'7", 1, 1, "A");
    AddFiles({"Rest/01 Tres.mp3"});
    dialogs.Expect(TracksQuestion, Answer::Yes);
    dialogs.Expect("name no track of the disc");
    dialogs.Expect("name no track of the disc");
    m_window.Show();
    EXPECT_EQ(Tracks(), QStringList{"1|1|A"});
}

// Of a folder that two discs share, a disc plays only the files of its own number.
TEST_F(Playing, ADiscPlaysNoFileOfAnotherDiscThatSharesItsFolder)
{
    ShowTracksTab(0.2, {{1, "Same/"}, {2, "Same/"}}, {"Same/101 A.mp3", "Same/102 B.mp3"});
    Grid().selectRow(2);
    Trigger(m_window, "cmdPlay");
    EXPECT_TRUE(m_played.isEmpty());
    Grid().selectRow(1);
    Trigger(m_window, "cmdPlay");
    EXPECT_EQ(m_played.value(0), "1:Same/102 B.mp3");
}

TEST_F(Playing, AMissingFileIsSilentAndAMissingRipHidesTheButtons)
{
    ShowTracksTab(0.2);
    EXPECT_TRUE(Find(m_window, "MMControl1").isVisible());
    ASSERT_TRUE(QFile::rename(m_music + "One/01 A.mp3", m_music + "One/010 A.mp3"));
    Trigger(m_window, "cmdPlay");
    EXPECT_TRUE(m_played.isEmpty());

    QDir(m_music).removeRecursively();
    m_window.DisplayFields();
    EXPECT_FALSE(Find(m_window, "MMControl1").isVisible());
}
