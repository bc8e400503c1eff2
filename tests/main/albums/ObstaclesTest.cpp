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
    const auto other = OpenConnection(catalogue.ConnectionString);
    other->Execute("PRAGMA cache_size = 1"); // so that its write reaches the file, which shuts readers out
    std::optional<Transaction> writing;
    const auto write = [&] {
        writing.emplace(*other);
        other->Insert("[LP's]", {{"LPNumber", "L2"}, {"Title", QString(100'000, 'x')}});
    };

    Trigger(window, "modify");
    Type(window, "123");
    write();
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
