// Every command that writes, on a catalogue that someone else holds locked or has deleted its row from.

#include "main/albums/MainMenuTest.h"
#include "main/tools/frmImport.h"
#include "support/SoundFiles.h"
#include "support/TestDisc.h"

using namespace std::chrono_literals;

namespace {

constexpr char Locked[] = "The catalogue is locked by another user";
constexpr char Deleted[] = "deleted by another user";

class Obstacles : public MainMenuTest {
protected:
    Obstacles()
    {
        catalogue.OpenDatabaseConnection(QString(catalogue.ConnectionString), 50ms);
        AddAlbum("1", "Harbour", "Mara Quill", {{"#Disks", 2}, {"MP3File", true}});
        Db().Insert("MyCDs", {{"CDNumber", "1"}});
        Db().Insert("[LP's]", {{"LPNumber", "L1"}, {"Title", "Zephyr"}});
        window.Show();
        AddBystanders();
    }

    void TearDown() override { EXPECT_FALSE(lifetime.HasEnded()); }

    // While the catalogue is locked, the button's command is refused and `count` stays; then it works,
    // and `count` moves by `change`. A `question` is answered Yes each time.
    void ExpectOnlySecondTryWorks(Form& form, const QString& button, const QString& count, int change = 1,
                                  const QString& question = {})
    {
        const int before = Select(count).first().toInt();
        for (const bool isLocked : {true, false}) {
            if (!question.isEmpty())
                dialogs.Expect(question, Answer::Yes);
            const auto other = OpenConnection(catalogue.ConnectionString);
            std::optional<Transaction> lock;
            if (isLocked) {
                lock.emplace(*other);
                dialogs.Expect(Locked);
            }
            Trigger(form, button);
            lock.reset();
            EXPECT_EQ(Select(count).first().toInt(), isLocked ? before : before + change) << button;
        }
    }

    // Someone else does `interfere` while the question is open. It is answered Yes, and `refusal` follows.
    void WhileAsked(const QString& question, const std::function<void()>& interfere, const QString& refusal)
    {
        dialogs.Otherwise = [=, this](const FakeDialogs::ShownBox& box) {
            EXPECT_TRUE(Contains(box.Text, question));
            interfere();
            dialogs.Expect(refusal);
            return Answer::Yes;
        };
    }

    void DeleteAlbum() { Db().Delete("Platterbook", {{"CDNumber", "1"}}); }

    // Another copy that keeps every reader out of the catalogue for as long as it lives. On a file it is
    // writing more than its cache holds; on a server it has locked the tables.
    struct ReadersShutOut {
        std::unique_ptr<Connection> Other;
        std::optional<Transaction> Writing;
    };
    std::unique_ptr<ReadersShutOut> ShutOutReaders() const
    {
        auto shut = std::make_unique<ReadersShutOut>();
        shut->Other = OpenConnection(catalogue.ConnectionString);
        if (serverCatalogue) {
            shut->Other->Execute("LOCK TABLES Platterbook WRITE, CDTitles WRITE, MyCDs WRITE, CDType WRITE, "
                                 "DVDs WRITE, UPCCodes WRITE");
            return shut;
        }
        shut->Other->Execute("PRAGMA cache_size = 1");
        shut->Writing.emplace(*shut->Other);
        shut->Other->Insert("[LP's]", {{"LPNumber", "L2"}, {"Title", QString(100'000, 'x')}});
        return shut;
    }

    void UseCdDatabase()
    {
        registry.SaveSetting(facts.ProgramName, CdDatabaseSection, CdDeviceSetting, m_disc.Path());
        m_server.Answer(CdDatabaseWith("DTITLE=Zoë / Été\n"));
    }

    const QString m_tracks = "SELECT COUNT(*) FROM CDTitles";
    const TestDisc m_disc{{245}};
    HttpServer m_server;
};

TEST_F(Obstacles, AnEditStaysOpenAndIsSavedOnceTheLockIsGone)
{
    Trigger(window, "modify");
    Type(window, "123");
    ExpectOnlySecondTryWorks(window, "save", "SELECT COUNT(*) FROM Platterbook WHERE UPCCode = '123'");

    GoTo(Tracks);
    Trigger(window, "new");
    Type(window, "Outward");
    ExpectOnlySecondTryWorks(window, "save", m_tracks);
    ExpectOnlySecondTryWorks(window, "delete", m_tracks, -1, "Are you sure");

    WhenShown("frmDVDFile", [&](Form& dvds) {
        Trigger(dvds, "new");
        Type(dvds, "111\n\nDry Gulch");
        ExpectOnlySecondTryWorks(dvds, "save", "SELECT COUNT(*) FROM DVDs");
        EXPECT_EQ(Status(dvds), "Record 1 of 2");
        dvds.close();
    });
    Trigger(window, "mnuDVDs");
}

TEST_F(Obstacles, ACommandThatCannotReadTheCatalogueLeavesTheWindowAsItWas)
{
    std::unique_ptr<ReadersShutOut> writing;
    const auto write = [&] { writing = ShutOutReaders(); };

    Trigger(window, "modify");
    Type(window, "123");
    write();
    dialogs.Expect("abandon", Answer::Yes);
    dialogs.Expect(Locked);
    Trigger(window, "cancel");
    EXPECT_EQ(Text(window, "txtUPCCode"), "123");
    writing.reset();
    dialogs.Expect("abandon", Answer::Yes);
    Trigger(window, "cancel");

    write();
    dialogs.Expect(Locked);
    GoTo(Tracks);
    EXPECT_EQ(TabInFront(), Album);
    dialogs.Expect(Locked);
    Trigger(window, "mnuDVDs");
}

// Someone shuts readers out while the user answers a box or fills in a dialog. The read that follows
// stops only the command, with a box, and the window keeps what it showed and any open edit.
TEST_F(Obstacles, AReadAfterAWaitIsRefusedWithABox)
{
    AddAlbum("2", "Tideline", "Oren Vale", {{"Type", 2}});
    std::unique_ptr<ReadersShutOut> shut;
    const auto shutOut = [&] {
        shut = ShutOutReaders();
        dialogs.Expect(Locked);
    };
    const auto inDialog = [&](const QString& name, const std::function<void(Form&)>& fill) {
        WhenShown(name, [=](Form& dialog) {
            shutOut();
            fill(dialog);
        });
    };
    const auto show = [&](const QString& title) {
        WhenShown("frmSearch", [=](Form& dialog) { Enter(dialog, "SearchText", title + "\n\n"); });
        Trigger(window, "mnuFindFirst");
    };
    const auto answered = [&](const QString& question) {
        dialogs.Otherwise = [=](const FakeDialogs::ShownBox& box) {
            EXPECT_TRUE(Contains(box.Text, question)) << box.Text;
            shutOut();
            return Answer::Yes;
        };
    };
    struct Wait {
        QString What;
        std::function<void()> Command;
        QString Shown; // the title on display afterwards
        bool IsEditing;
    };
    const Wait waits[] = {
        {"a search",
         [&] {
             inDialog("frmSearch", [](Form& dialog) { Enter(dialog, "SearchText", "Tideline\n\n"); });
             Trigger(window, "mnuFindFirst");
             WhenShown("frmSearch", [](Form& dialog) {
                 EXPECT_EQ(Text(dialog, "SearchText"), "Tideline") << "what was typed is offered again";
                 dialog.close();
             });
             Trigger(window, "mnuFindFirst");
         },
         "Harbour", false},
        {"the type picker",
         [&] {
             inDialog("frmSelectType", [](Form& picker) { Trigger(picker, "cmdOkay"); });
             Trigger(window, "mnuViewType");
         },
         "Harbour", false},
        {"the question on Cancel",
         [&] {
             Trigger(window, "modify");
             Enter(window, "txtTitle", "Harbour Lights");
             answered("abandon");
             Trigger(window, "cancel");
         },
         "Harbour Lights", true},
        {"the reminder of a purchase record",
         [&] {
             Trigger(window, "new");
             Type(window, "\n7\nGale\nMara Quill\n");
             answered("Be sure to add 'My CD'");
             Trigger(window, "save");
         },
         "Gale", false},
        {"the note of a missing purchase record",
         [&] {
             show("Tideline");
             Trigger(window, "modify");
             Enter(window, "txtTitle", "Tideline Two");
             answered("does not contain any 'My CD'");
             Trigger(window, "save");
         },
         "Tideline Two", false},
        {"the record that someone has deleted",
         [&] {
             show("Harbour");
             DeleteAlbum();
             answered(Deleted);
             Trigger(window, "modify");
         },
         "Harbour", false},
    };
    for (const Wait& wait : waits) {
        window.LoadFields();
        wait.Command();
        dialogs.Otherwise = {};
        shut.reset();
        EXPECT_FALSE(lifetime.HasEnded()) << wait.What;
        EXPECT_EQ(Text(window, "txtTitle"), wait.Shown) << wait.What;
        EXPECT_EQ(window.IsEditing(), wait.IsEditing) << wait.What;
        EXPECT_EQ(window.DataChanged(), wait.IsEditing) << wait.What;
        if (!window.IsEditing()) { // and the list has kept its place
            EXPECT_EQ(window.List().Current()["Title"].Text(), wait.Shown) << wait.What;
        } else {
            dialogs.Expect("abandon", Answer::Yes);
            Trigger(window, "cancel");
        }
    }

    WhenShown("frmDVDFile", [&](Form& dvds) {
        Trigger(dvds, "new");
        shutOut();
        Type(dvds, "012345678905\n");
        shut.reset();
        EXPECT_EQ(Text(dvds, "txtUPCCode"), "012345678905");
        dialogs.Expect("abandon", Answer::Yes);
        dvds.close();
    });
    Trigger(window, "mnuDVDs");
    EXPECT_FALSE(lifetime.HasEnded());
}

TEST_F(Obstacles, ALabelThatCouldNotBeLookedUpIsLearntAtTheSave)
{
    Trigger(window, "new");
    {
        const auto shut = ShutOutReaders();
        dialogs.Expect(Locked);
        Type(window, "036000291452\n");
    }
    Type(window, "Shoal\nMara Quill\nGannet Discs");
    dialogs.Expect("Be sure to add 'My CD' information");
    Trigger(window, "save");

    Trigger(window, "new");
    Type(window, "036000111112\n");
    EXPECT_EQ(Text(window, "txtLabelName"), "Gannet Discs");
}

TEST_F(Obstacles, TheToolsKeepWhatWasEnteredToo)
{
    UseCdDatabase();
    const auto other = OpenConnection(catalogue.ConnectionString);
    std::optional<Transaction> lock;
    WhenShown("frmImport", [&](Form& tool) {
        Enter(tool, "txtDataSource", m_server.Address());
        ExpectOnlySecondTryWorks(tool, "cmdImport", m_tracks, 1, "import the track titles");
        dialogs.Otherwise = [&](const FakeDialogs::ShownBox& box) { // locked for the first asking only
            EXPECT_TRUE(Contains(box.Text, "update the CD Album data"));
            if (lock) {
                lock.reset();
            } else {
                lock.emplace(*other);
                dialogs.Expect(Locked);
            }
            return Answer::Yes;
        };
    });
    Trigger(window, "mnuImport");
    lock.reset();
    EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Été"});

    WhenShown("frmCreateTape", [&](Form& tool) {
        Trigger(tool, "optTapeMode_0");
        Choose(tool, "cboTapeNumber", "T002");
        Trigger(tool, "cmdTitle_0");
        dialogs.Otherwise = [](const auto&) { return Answer::Ok; }; // the liner's times
        ExpectOnlySecondTryWorks(tool, "cmdCreate", "SELECT COUNT(DISTINCT TapeNumber) FROM TapeTitles");
        dialogs.Otherwise = {};
        tool.close();
    });
    Trigger(window, "mnuCreateTape");

    WhenShown("frmMP3Directories", [&](Form& tool) {
        Type(tool, "Harbour");
        ExpectOnlySecondTryWorks(tool, "save", "SELECT COUNT(*) FROM MP3Directories WHERE DiscNo = 1");
    });
    Trigger(window, "cmdMP3Directories");

    WhenShown("frmCreateCD", [&](Form& tool) {
        Choose(tool, "cboLPNames", "Zephyr");
        Enter(tool, "txtCDRNumber", "R1\n");
        ExpectOnlySecondTryWorks(tool, "cmdCreate", "SELECT COUNT(*) FROM Platterbook");
        tool.close();
    });
    Trigger(window, "mnuCreateCD");
}

TEST_F(Obstacles, ARipImportStopsAtTheFirstRefusal)
{
    for (const int disc : {1, 2}) {
        const QString rip = MakeFolder("Rip " + QString::number(disc));
        MakeTone(rip + "01 Outward.mp3", 0.2);
        Db().Insert("MP3Directories", {{"CDNumber", "1"}, {"DiscNo", disc}, {"MP3Directory", rip}});
    }
    ExpectOnlySecondTryWorks(window, "mnuView_1", m_tracks, 2, "Track information exists");

    Db().Delete("CDTitles", {{"CDNumber", "1"}});
    WhileAsked(
        "Track information exists", [&] { DeleteAlbum(); }, Deleted);
    Trigger(window, "mnuView_1");
    EXPECT_TRUE(Contains(dialogs.Shown.last().Text, Deleted));
}

TEST_F(Obstacles, AToolWhoseRowHasBeenDeletedSaysSo)
{
    WhenShown("frmCreateCD", [&](Form& tool) {
        Choose(tool, "cboLPNames", "Zephyr");
        Enter(tool, "txtCDRNumber", "R1\n");
        Db().Delete("[LP's]", {{"LPNumber", "L1"}});
        dialogs.Expect(Deleted);
        Trigger(tool, "cmdCreate");
        dialogs.Expect("abandon", Answer::Yes);
        tool.close();
    });
    Trigger(window, "mnuCreateCD");

    UseCdDatabase();
    WhenShown("frmImport", [&](Form& tool) {
        Enter(tool, "txtDataSource", m_server.Address());
        DeleteAlbum();
        dialogs.Expect("import the track titles", Answer::Yes);
        dialogs.Expect(Deleted);
        Trigger(tool, "cmdImport");
        tool.close();
    });
    Trigger(window, "mnuImport");
    EXPECT_EQ(Text(window, "txtTitleHdr"), "");

    AddAlbum("1", "Harbour", "Mara Quill");
    window.LoadFields();
    WhenShown("frmImport", [&](Form& tool) {
        Enter(tool, "txtDataSource", m_server.Address());
        dialogs.Expect("import the track titles", Answer::Yes);
        WhileAsked(
            "update the CD Album data", [&] { DeleteAlbum(); }, Deleted);
        Trigger(tool, "cmdImport");
    });
    Trigger(window, "mnuImport");
}

} // namespace
