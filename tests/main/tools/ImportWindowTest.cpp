#include "main/tools/frmImport.h"

#include "support/FormTest.h"
#include "support/TestDisc.h"

using namespace std::chrono_literals;

namespace {

struct WatchedDrive : CdBase {
    using CdBase::CdBase;
    void Eject() override { Ejected = true; }

    bool Ejected = false;
};

class ImportWindow : public FormTest {
protected:
    ImportWindow()
    {
        AddAlbum("7", "Title", "Artist");
        AddTrack("7", 1, 1, "First disc");
        AddBystanders();
        m_server.Answer(CdDatabaseWith("DTITLE=Zoë / Été\nDYEAR=1994\nDGENRE=Jazz\nTTITLE0=Première\n"));
    }

    // Presses Import, and leaves the window if it is still open then.
    std::optional<ImportedDisc> Import(WatchedDrive& drive, bool staysOpen)
    {
        AppForm owner(app);
        frmImport tool(owner, drive, "7", "0123");
        WhenShown("frmImport", [&](Form& window) {
            Enter(window, "txtDataSource", m_server.Address());
            Trigger(window, "cmdImport");
            EXPECT_EQ(window.isVisible(), staysOpen);
            if (staysOpen)
                Trigger(window, "return");
        });
        tool.ShowInPlaceOfOwner();
        EXPECT_EQ(drive.Ejected, tool.Imported().has_value());
        return tool.Imported();
    }

    QStringList NewTracks()
    {
        return Select("SELECT UPCCode, SelectionName FROM CDTitles WHERE DiscNumber = 2");
    }

    const TestDisc m_disc{{245}};
    HttpServer m_server;
};

TEST_F(ImportWindow, StoresAndEjectsOnlyAfterAYes)
{
    WatchedDrive drive(m_disc.Path(), {});
    const QString question =
        "Do you want to import the track titles for the CD, 'Zoë / Été' as Disc Number 2";

    dialogs.Expect(question, Answer::No);
    EXPECT_FALSE(Import(drive, false));
    EXPECT_EQ(dialogs.Beeps, 1);
    EXPECT_TRUE(NewTracks().isEmpty());

    dialogs.Expect(question, Answer::Yes);
    const ImportedDisc disc = Import(drive, false).value();
    EXPECT_EQ(NewTracks(), QStringList{"0123|Première"});
    EXPECT_EQ((QStringList{disc.ImportDiscID, disc.ImportArtist, disc.ImportTitle, disc.ImportYear}),
              (QStringList{"0200f501", "Zoë", "Été", "1994"}));
    EXPECT_EQ(disc.ImportCategory, 5);
}

TEST_F(ImportWindow, AFailedLookUpSaysWhyAndChangesNothing)
{
    const struct {
        QString Device;
        HttpAnswer Reply;
        QString Message;
    } cases[] = {
        {"/no/such.cue", {}, "no audio CD"},
        {m_disc.Path(), HttpAnswer::Silence(), "did not answer in time"},
        {m_disc.Path(), HttpAnswer::Ok("500 Register first"), "refused the request.\n500 Register first"},
        {m_disc.Path(), HttpAnswer::Ok("202 Never seen"), "no match for this CD.\n202 Never seen"},
        {m_disc.Path(), HttpAnswer::Ok("<html>"), "could not be understood.\n<html>"},
        {m_disc.Path(), {}, "could not be reached"},
    };
    for (const auto& [device, reply, message] : cases) {
        m_server.Answer(reply);
        WatchedDrive drive(device, {}, reply.StayOpen ? 100ms : 30s);
        dialogs.Expect(message);
        EXPECT_FALSE(Import(drive, true)) << message;
    }
    EXPECT_TRUE(NewTracks().isEmpty());
}

} // namespace
