#include "main/tools/frmCreateTape.h"

#include "platform/ui/Controls.h"
#include "support/FormTest.h"

namespace {

class CreateTape : public FormTest {
protected:
    CreateTape()
    {
        AddAlbum("7", "Salt Roads", "O'Neil");
        AddTrack("7", 1, 1, "Outward", 20 * 60);
        AddTrack("7", 1, 2, "Homeward", 10 * 60 + 30);
        AddBystanders();
        m_owner.Show();
    }

    void Open(const WindowScript& use, const QString& cdNumber = "7")
    {
        WhenShown("frmCreateTape", use);
        frmCreateTape(m_owner, {cdNumber, "O'Neil", "Salt Roads"}, m_keys).ShowInPlaceOfOwner();
        EXPECT_TRUE(m_owner.isVisible());
    }

    void Abandon(Form& window)
    {
        dialogs.Expect("have not been saved", Answer::Yes);
        Trigger(window, "return");
    }

    QStringList Sides()
    {
        return Select("SELECT SideTitle, DateRecorded, NoiseReduction FROM Tapes WHERE TapeNumber = 'T002' "
                      "ORDER BY Side");
    }

    ReportKeys m_keys;
    AppForm m_owner{app};
};

TEST_F(CreateTape, RecordsANewTapeThenAddsToItAndPrintsTheLinerEachTime)
{
    Open([&](Form& window) {
        EXPECT_TRUE(IsLocked(&Find(window, "cboTapeNumber")));
        Trigger(window, "optTapeMode_0");
        Choose(window, "cboTapeNumber", "T002");
        Trigger(window, "cmdTitle_0");
        Choose(window, "cboNoiseReduction_0", "Type B");
        dialogs.Expect("'A' = 30:30.  \nTime Remaining = 14:30");
        Trigger(window, "cmdCreate");

        EXPECT_EQ(Sides(), (QStringList{"O'Neil: Salt Roads|2026-03-14|2", "Blank Tape|NULL|NULL"}));
        EXPECT_EQ(Text(window, "txtTitle_0"), "");
        EXPECT_TRUE(IsLocked(&Find(window, "cboTapeNumber")));
        EXPECT_FALSE(IsEnabled(window, "cmdCreate"));
        EXPECT_TRUE(IsEnabled(window, "print"));
        EXPECT_EQ(m_keys.SelectedTapeNumber, "T002");

        Trigger(window, "optTapeMode_1");
        EXPECT_EQ(Items(window, "cboTapeNumber").filter("T"), QStringList{"T002"}); // the bystander aside
        Choose(window, "cboTapeNumber", "T002");
        EXPECT_EQ(Text(window, "txtDateRecorded_0"), "03/14/2026");
        EXPECT_EQ(Text(window, "txtDateRecorded_1"), "");
        EXPECT_EQ(Text(window, "txtTitle_1"), "Blank Tape");
        Enter(window, "txtTitle_1", "Again\n\t4/1/26\n");
        dialogs.Expect("'B' = 30:30");
        Trigger(window, "cmdCreate");

        EXPECT_EQ(Sides(), (QStringList{"O'Neil: Salt Roads|2026-03-14|2", "Again|2026-04-01|NULL"}));
        Trigger(window, "return");
    });
}

TEST_F(CreateTape, SaysWhyNothingCanBeRecorded)
{
    Db().Execute("UPDATE Tapes SET TapeManufacturer = NULL WHERE TapeNumber = 'T001'");
    Open(
        [&](Form& window) {
            Trigger(window, "optTapeMode_0");
            Choose(window, "cboTapeNumber", "T001");
            dialogs.Expect("Side Title is a required field");
            Trigger(window, "cmdCreate");

            Type(window, "Mix");
            dialogs.Expect("no tape size");
            Trigger(window, "cmdCreate");

            Choose(window, "cboTapeNumber", "T002");
            dialogs.Expect(
                "There are no CD Titles recorded for this CD.\nCreation of Tape Play List canceled");
            Trigger(window, "cmdCreate");

            Trigger(window, "optTapeMode_1");
            EXPECT_FALSE(IsEnabled(window, "cmdCreate"));
            EXPECT_EQ(m_keys.SelectedTapeNumber, "");
            Abandon(window);
        },
        "no such album");
    EXPECT_TRUE(Select("SELECT * FROM TapeTitles").isEmpty());
    EXPECT_EQ(Sides(), QStringList(2, "NULL|NULL|NULL"));
}

TEST_F(CreateTape, TypingOutlivesTheAboutBoxAndADeclinedClose)
{
    Open([&](Form& window) {
        Enter(window, "txtTitle_0", "Mix");
        WhenShown("frmAbout", [](Form& about) { about.close(); });
        Trigger(window, "mnuAbout");

        dialogs.Expect("have not been saved", Answer::No);
        EXPECT_FALSE(window.close());
        EXPECT_FALSE(m_owner.isVisible());
        EXPECT_EQ(Text(window, "txtTitle_0"), "Mix");
        Abandon(window);
    });
}

} // namespace
