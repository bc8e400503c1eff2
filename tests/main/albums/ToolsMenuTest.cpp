#include "main/albums/MainMenu.h"
#include "main/tools/frmImport.h"

#include "support/FormTest.h"
#include "support/TestDisc.h"

#include <QTabWidget>

namespace {

class ToolsMenu : public FormTest {
protected:
    ToolsMenu()
    {
        registry.SaveSetting(facts.ProgramName, CdDatabaseSection, CdDeviceSetting, m_disc.Path());
        registry.SaveSetting(facts.ProgramName, CdDatabaseSection, CdUserSetting, "ann@example.org");
    }

    // Imports a disc that the CD database describes with `fields`, and answers the offer to update the album.
    void Import(const QByteArray& fields, const QString& offer, Answer answer)
    {
        m_server.Answer(CdDatabaseWith(fields));
        WhenShown("frmImport", [=, this](Form& window) {
            Enter(window, "txtDataSource", m_server.Address());
            dialogs.Expect("import the track titles", Answer::Yes);
            Trigger(window, "cmdImport");
            dialogs.Expect(offer, answer);
        });
        Trigger(m_main, "mnuImport");
    }

    // How often the album has been displayed, each time with its tracks, since the log was last read.
    int DisplaysOf(const QString& cdNumber)
    {
        const QString log = LogText();
        const int count = int(log.mid(m_logRead).count("LoadTracks: CDNumber=" + cdNumber + ':'));
        m_logRead = log.size();
        return count;
    }

    QString Album()
    {
        return Select("SELECT ArticleTitle, Title, [Artist/Composer], ReleaseDate, Type, DiskID FROM "
                      "Platterbook")
            .join('\n');
    }

    const TestDisc m_disc{{245}};
    HttpServer m_server;
    MainMenu m_main{app};
    qsizetype m_logRead = 0;
};

TEST_F(ToolsMenu, ImportFillsEmptyFieldsAndReplacesOthersOnlyOnYes)
{
    AddAlbum("7", "Typed", "", {{"#Disks", 3}, {"UPCCode", "0123"}});
    m_main.Show();
    AddBystanders();

    DisplaysOf("7");
    Import("DTITLE=Zoë / the Été\nDYEAR=1994\nDGENRE=Jazz\n",
           "Artist: Zoë\nTitle:  the Été\nCategory: Jazz\n", Answer::No);
    EXPECT_EQ(Album(), "NULL|Typed|Zoë|1994|5|0200f501");
    EXPECT_EQ(DisplaysOf("7"), 1);
    EXPECT_TRUE(m_server.Requests().first().contains("hello=ann+example.org+"));

    dialogs.Expect("Reply OK to add another CD", Answer::Ok);
    Import("DTITLE=Ivo / the Été\nDYEAR=2001\nDGENRE=Folk\n", "Artist: Ivo", Answer::Yes);
    EXPECT_EQ(Album(), "2|Été|Ivo|1994|4|0200f501");
    EXPECT_EQ(Text(m_main, "txtTitle"), "The Été");
    EXPECT_EQ(Text(m_main, "txtTracks"), "2");
    EXPECT_EQ(Select("SELECT CDNumber, UPCCode, DiscNumber FROM CDTitles ORDER BY DiscNumber"),
              (QStringList{"7|0123|1", "7|0123|2"}));
}

TEST_F(ToolsMenu, FromTheEmptyTracksTabEachImportWorksOnTheAlbumAsStored)
{
    AddAlbum("7", "Typed", "O'Neil", {{"#Disks", 2}});
    m_main.Show();
    AddBystanders();
    Find<QTabWidget>(m_main, "SSTab1").setCurrentIndex(1);

    Import("DTITLE=Zoë / Été\nDYEAR=1994\nEXTD=Album of the Year: Best Rock Album\nDGENRE=Jazz\n",
           "Artist: Zoë", Answer::Yes);
    EXPECT_EQ(Text(m_main, "txtTitleHdr") + Text(m_main, "txtCompSortHdr"), "ÉtéZoë");
    EXPECT_EQ(Status(m_main), "Record 1 of 1");
    dialogs.Expect("Reply OK to add another CD", Answer::Ok);
    Import("DTITLE=Ivo / Hiver\nDYEAR=2001\nDGENRE=Folk\n", "Artist: Ivo", Answer::No);
    EXPECT_EQ(Album(), "NULL|Été|Zoë|1994|5|0200f501");
}

TEST_F(ToolsMenu, ImportedTextsAreCutToTheSizesOfTheWindowsFields)
{
    control.Db().Execute("UPDATE FormFieldsDisabled SET FieldSize = 8 WHERE FormName = 'MainMenu' AND "
                         "FieldName IN ('txtTitle', 'txtCompSort', 'txtSelection', 'txtArtist')");
    AddAlbum("7", "Typed", "");
    m_main.Show();
    AddBystanders();

    Import("DTITLE=Zoë Quillfeather / Été en Ville\nTTITLE0=Ivo Strand / Première Symphonie\n",
           "Artist: Zoë Quil", Answer::Yes);
    EXPECT_EQ(Select("SELECT Title, [Artist/Composer] FROM Platterbook"), QStringList{"Été en V|Zoë Quil"});
    EXPECT_EQ(Select("SELECT SelectionName, SelectionArtist FROM CDTitles"),
              QStringList{"Première|Ivo Stra"});
}

TEST_F(ToolsMenu, WhatTheDatabaseDoesNotKnowReplacesNothing)
{
    AddAlbum("7", "Typed", "O'Neil", {{"Type", 2}});
    m_main.Show();
    AddBystanders();

    Import("DTITLE=/\nDYEAR=94\nDGENRE=Polka\n", "Category: Polka", Answer::Yes);

    EXPECT_EQ(Album(), "NULL|Typed|O'Neil|NULL|2|0200f501");
}

TEST_F(ToolsMenu, ImportStopsWithoutAnAlbumOrRoomForAnotherDisc)
{
    m_main.Show();
    dialogs.Expect("Begin by adding new records");
    Trigger(m_main, "mnuImport");

    AddAlbum("7", "Typed", "O'Neil", {{"#Disks", 1}});
    AddTrack("7", 1, 1, "Entered");
    m_main.LoadFields();
    dialogs.Expect("already been entered");
    Trigger(m_main, "mnuImport");
    EXPECT_EQ(dialogs.Shown.last().Style, Box::Exclamation);

    Db().Execute("UPDATE Platterbook SET [#Disks] = 2");
    m_main.LoadFields();
    dialogs.Expect("Reply CANCEL", Answer::Cancel);
    Trigger(m_main, "mnuImport");

    dialogs.Expect("Reply CANCEL", Answer::Ok);
    WhenShown("frmImport", [](Form& window) { window.close(); });
    Trigger(m_main, "mnuImport");
    EXPECT_EQ(Album(), "NULL|Typed|O'Neil|NULL|NULL|NULL");
}

TEST_F(ToolsMenu, TheTapeWindowGetsTheStoredAlbumOnceAnEditIsGivenUp)
{
    AddAlbum("7", "The Salt Roads", "O'Neil");
    m_main.Show();
    Trigger(m_main, "modify");
    Enter(m_main, "txtTitle", "Unsaved");
    dialogs.Expect("have not been saved", Answer::No);
    Trigger(m_main, "mnuCreateTape");

    dialogs.Expect("have not been saved", Answer::Yes);
    WhenShown("frmCreateTape", [&](Form& window) {
        Trigger(window, "cmdTitle_0");
        EXPECT_EQ(Text(window, "txtTitle_0"), "O'Neil: The Salt Roads");
        dialogs.Expect("have not been saved", Answer::Yes);
        Trigger(window, "return");
    });
    Trigger(m_main, "mnuCreateTape");
    EXPECT_TRUE(m_main.isVisible());
}

TEST_F(ToolsMenu, TheAlbumMadeFromAnLPIsOnDisplayAfterwards)
{
    AddAlbum("7", "Almanac", "O'Neil");
    Db().Insert("[LP's]", {{"LPNumber", "L1"}, {"Title", "Zephyr"}});
    Db().Insert("LPTitles",
                {{"RecordNumber", "L1"}, {"Side", 1}, {"TrackNumber", 1}, {"TrackTime", QTime(4, 35)}});
    m_main.Show();

    WhenShown("frmCreateCD", [](Form& window) {
        Choose(window, "cboLPNames", "Zephyr");
        Enter(window, "txtCDRNumber", "R1\n");
        Trigger(window, "cmdCreate");
        Trigger(window, "return");
    });
    Trigger(m_main, "mnuCreateCD");

    EXPECT_EQ(DisplaysOf("R1"), 1);
    EXPECT_EQ(Text(m_main, "txtCDNumber"), "R1");
    EXPECT_EQ(Text(m_main, "txtTotalTime_0"), "04:35");
    EXPECT_EQ(Status(m_main), "Record 2 of 2");
}

} // namespace
