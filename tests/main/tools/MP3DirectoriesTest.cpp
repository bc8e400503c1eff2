#include "main/tools/frmMP3Directories.h"

#include "support/FormTest.h"

#include <QAction>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

namespace {

class MP3Directories : public FormTest {
protected:
    MP3Directories()
    {
        AddAlbum("7", "Salt Roads", "O'Neil");
        AddAlbum("8", "Other", "Other");
        SaveMP3Directories(Db(), "8", {{1, "Other/"}});
        AddBystanders();
        app.MyMusicDirectory = m_music;
        m_owner.Show();
    }

    void Open(const QString& discs, const WindowScript& use)
    {
        WhenShown("frmMP3Directories", use);
        frmMP3Directories(m_owner, {"7", "Salt Roads", discs, "Record 1 of 2"}, m_keys).ShowInPlaceOfOwner();
    }

    QStringList Stored() { return Select("SELECT * FROM MP3Directories ORDER BY CDNumber, DiscNo"); }

    const QString m_music = MakeFolder("Music");
    ReportKeys m_keys;
    AppForm m_owner{app};
};

} // namespace

TEST_F(MP3Directories, ShowsARowForEachDiscUpToEight)
{
    const std::pair<QString, int> cases[] = {{"3", 3}, {"2.6 discs", 3}, {"12", 8},
                                             {"", 0},  {"two", 0},       {"0", 0}};
    for (const auto& expected : cases) {
        Open(expected.first, [&](Form& window) {
            for (int row = 0; row < 8; ++row) {
                EXPECT_EQ(Find(window, "txtMP3Directory_" + QString::number(row)).isVisible(),
                          row < expected.second)
                    << expected.first;
            }
            Trigger(window, "return");
        });
    }
    EXPECT_EQ(Stored(), QStringList{"8|1|Other/"});
}

TEST_F(MP3Directories, AFolderRefusedAsADuplicateLeavesTheWindowToTheUnsavedChangesQuestion)
{
    // Album 8's first disc has this folder already.
    Db().Execute("CREATE UNIQUE INDEX FirstDiscsApart ON MP3Directories (DiscNo, MP3Directory)");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        Open("1", [&](Form& window) {
            Enter(window, "txtMP3Directory_0", "Other");
            dialogs.Expect("This record already exists in the database.");
            dialogs.Expect("abandon the changes", answer);
            Trigger(window, "save");
            EXPECT_EQ(window.isVisible(), answer == Answer::No);
            EXPECT_EQ(Text(window, "txtMP3Directory_0"), "Other");
            if (answer == Answer::No) {
                dialogs.Expect("abandon the changes", Answer::Yes);
                Trigger(window, "return");
            }
        });
    }
    EXPECT_EQ(Stored(), QStringList{"8|1|Other/"});
}

TEST_F(MP3Directories, SavesEveryShownRowAndLaterChangesThemInPlace)
{
    Open("3", [&](Form& window) {
        EXPECT_FALSE(m_owner.isVisible());
        Type(window, "O'Neil\\Salt Roads");
        dialogs.ExpectInput(m_music + "O'Neil/Disc 2/Folder.jpg");
        Trigger(window, "cmdBrowse_1");
        EXPECT_EQ(Focused(window), "txtMP3Directory_1");
        dialogs.ExpectInput(""); // cancelled: the typed folder stays
        Trigger(window, "cmdBrowse_0");
        EXPECT_EQ(Focused(window), "txtMP3Directory_0");
        Trigger(window, "save");
    });
    EXPECT_TRUE(m_owner.isVisible());
    EXPECT_EQ(Stored(), (QStringList{"7|1|O'Neil/Salt Roads/", "7|2|O'Neil/Disc 2/", "7|3|", "8|1|Other/"}));

    Open("2", [&](Form& window) {
        Db().Execute(
            "UPDATE MP3Directories SET MP3Directory = 'Theirs/' WHERE CDNumber = '7' AND DiscNo = 2");
        EXPECT_EQ(Text(window, "txtMP3Directory_0"), "O'Neil/Salt Roads/");
        EXPECT_FALSE(IsEnabled(window, "save"));
        QTest::mouseClick(&Find(window, "txtMP3Directory_0"), Qt::LeftButton);
        EXPECT_TRUE(IsEnabled(window, "save"));
        Enter(window, "txtMP3Directory_0", "/media/rips");
        Trigger(window, "mnuSave");
    });
    EXPECT_EQ(Stored(), (QStringList{"7|1|/media/rips/", "7|2|Theirs/", "7|3|", "8|1|Other/"}));
}

TEST_F(MP3Directories, TypedFoldersAreLostOnlyWhenTheUserSaysSo)
{
    SaveMP3Directories(Db(), "7", {{1, "Stored\\"}});
    Open("2", [&](Form& window) {
        Enter(window, "txtMP3Directory_0", "One");
        Enter(window, "txtMP3Directory_1", "Two");
        WhenShown("frmAbout", [](Form& about) { about.close(); });
        Trigger(window, "mnuAbout");
        dialogs.Expect("abandon the changes", Answer::No);
        window.close();
        dialogs.Expect("abandon the changes", Answer::No);
        Trigger(window, "cancel");
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(Text(window, "txtMP3Directory_0"), "One");

        dialogs.Expect("abandon the changes", Answer::Yes);
        Trigger(window, "cancel");
        EXPECT_EQ(Text(window, "txtMP3Directory_0"), "Stored/");
        EXPECT_EQ(Text(window, "txtMP3Directory_1"), "");
        EXPECT_TRUE(Find<QLineEdit>(window, "txtMP3Directory_0").isReadOnly());
        EXPECT_FALSE(IsEnabled(window, "cmdBrowse_0"));
        EXPECT_EQ(Status(window), "Record 1 of 2");

        EXPECT_TRUE(window.MenuItem("mnuPrint")->isVisible());
        WhenShown("frmReports", [](Form& reports) { reports.close(); });
        Trigger(window, "mnuPrint");
        window.close();
    });
    EXPECT_EQ(Stored(), (QStringList{"7|1|Stored\\", "8|1|Other/"}));
}

TEST_F(MP3Directories, FindsTheMusicFolder)
{
    const auto withValue = [&](const QString& name, const QString& value) {
        registry.SetRegistryValue(RegistryRoot::CurrentUser, R"(Software\Microsoft\MediaPlayer\Preferences)",
                                  name, value);
        return GetMyMusicDirectory(registry, log);
    };
    EXPECT_EQ(withValue("SavedTrackFoldersRipDir", ""),
              QStandardPaths::writableLocation(QStandardPaths::MusicLocation) + '/');
    EXPECT_EQ(withValue("CurrentBackgroundScanFolder", "/home/zoë/Recordings"), "/home/zoë/Recordings/");
    EXPECT_EQ(withValue("CurrentBackgroundScanFolder", R"(\data\my music\Quill\)"), "/data/my music/");
    EXPECT_EQ(withValue("SavedTrackFoldersRipDir", "/rips/My Music/New"), "/rips/My Music/New/");
}

TEST(MP3Folders, AStoredFolderLeadsBackToTheChosenOne)
{
    const struct {
        QString Music, Chosen, Stored;
    } cases[] = {
        {"/x/Music/", "/x/Music/Quill/Tides/", "Quill/Tides/"},
        {"/x/Music/", "/x/Musicals/Tides/", "/x/Musicals/Tides/"},
        {"/x/Music/", "/y/", "/y/"},
        {"/x/Music/", "/x/Music/", "/x/Music/"},
        {"/x/Music/", "", ""},
        {"", "/y/", "/y/"},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(StoredFolder(expected.Music, expected.Chosen), expected.Stored);
        EXPECT_EQ(RipFolder(expected.Music, expected.Stored), expected.Chosen);
    }
}
