#include "main/forms/Pickers.h"
#include "main/forms/PictureBox.h"
#include "main/forms/SupportMail.h"
#include "main/forms/frmAbout.h"
#include "support/FormTest.h"

#include <QTest>

class DialogsTest : public FormTest {
protected:
    AppForm owner{app};
};

TEST_F(DialogsTest, TheTapePickerListsEachNumberOnceAndHandsBackOnlyAConfirmedOne)
{
    WhenShown("frmSelectTape", [](Form& picker) {
        EXPECT_EQ(Items(picker, "cboTapeNumber").join(' '), "T001 T002 T003 T004 T005");
        Type(picker, "T003\n\n");
    });
    EXPECT_EQ(SelectTape(owner), "T003");

    WhenShown("frmSelectTape", [](Form& picker) {
        Choose(picker, "cboTapeNumber", "T002");
        picker.close();
    });
    EXPECT_EQ(SelectTape(owner), "");

    Db().Execute("DELETE FROM Tapes");
    dialogs.Expect("No Tapes Numbers have been recorded");
    EXPECT_EQ(SelectTape(owner), "");
    dialogs.Expect("No CD Types have been used!");
    EXPECT_EQ(SelectType(owner, TypeList::Albums).SelectedType, -1);
}

TEST_F(DialogsTest, TheAboutBoxNamesTheUserAndStartsSystemInformationIfThereIsAny)
{
    control.Settings.User = "Ada";
    WhenShown("frmAbout", [&](Form& about) {
        EXPECT_TRUE(Contains(Text(about, "txtAbout"), "Database last updated: (v3.00.0003) \n"));
        EXPECT_TRUE(Contains(Text(about, "txtCopyright"), "Registered to: Ada"));
        EXPECT_TRUE(Contains(Text(about, "txtAbout"), "Database location:     " + folder));
        dialogs.Expect("System Information Is Unavailable At This Time");
        Trigger(about, "cmdSystem");
        registry.SetRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                                  "PATH", "/bin/true");
        Trigger(about, "cmdSystem");
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(about.focusWidget(), Qt::Key_Escape);
    });
    frmAbout(owner).ShowModal();
    EXPECT_EQ(shell.Started, QStringList{"/bin/true"});
}

TEST_F(DialogsTest, WithoutAMailProgramTheUserIsToldTheSupportAddress)
{
    shell.Works = false;
    dialogs.Expect("please send an email message to support@example.com");
    SendTechSupportEMail(owner);
    EXPECT_EQ(shell.Mails.value(0).Subject, "Technical Support Inquiry: Platterbooks");

    control.Settings.TechSupportEmail.clear();
    SendTechSupportEMail(owner);
    EXPECT_EQ(shell.Mails.size(), 1);
}

TEST_F(DialogsTest, APictureIsFittedAndADamagedOnePassedOver)
{
    QImage wide(20, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(folder + "Graphics/second.bmp"));
    WriteFile(folder + "Graphics/first.jpg", "no picture");
    PictureBox box(&owner);
    box.resize(200, 200);

    EXPECT_TRUE(box.DisplayGraphic(app.Graphics, {"first", "second"}));
    EXPECT_EQ(box.PictureRect(), QRect(0, 50, 200, 100));
    EXPECT_FALSE(box.DisplayGraphic(app.Graphics, {"first"}));
    EXPECT_TRUE(box.isHidden());
}
