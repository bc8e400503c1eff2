#include "main/tools/frmCreateCD.h"

#include "support/FormTest.h"

#include <QComboBox>

namespace {

using CreateCD = FormTest;

TEST_F(CreateCD, CopiesTheChosenOneOfTwoLPsWithTheSameTitle)
{
    Db().Execute("INSERT INTO [LP's] (LPNumber, Title, Label, OnCD) VALUES ('1', 'Hits', 'Copied', 1), "
                 "('2', 'Hits', 'Heron', 0), ('3', 'Hits', 'Osprey', 0), ('', 'Unnumbered', '', 0)");
    AddAlbum("TAKEN", "Title", "Artist");
    AddBystanders();
    WriteFile(folder + "Graphics/LPs/3.jpg", CoverPicture());
    AppForm owner(app);
    ReportKeys keys;
    frmCreateCD tool(owner, keys);

    WhenShown("frmCreateCD", [&](Form& window) {
        EXPECT_EQ(Items(window, "cboLPNames"), (QStringList{"Hits", "Hits"}));
        EXPECT_FALSE(IsEnabled(window, "cmdCreate"));
        Find<QComboBox>(window, "cboLPNames").setCurrentIndex(1);
        dialogs.Expect("CDR Number is a required field");
        Trigger(window, "cmdCreate");

        Type(window, "taken\n");
        dialogs.Expect("An entry for this CD already exists.\nAdd operation canceled");
        Trigger(window, "cmdCreate");

        Enter(window, "txtCDRNumber", "cdr-1\n");
        Trigger(window, "cmdCreate");
        EXPECT_EQ(Items(window, "cboLPNames"), QStringList{"Hits"});
        EXPECT_EQ(Text(window, "txtCDRNumber"), "");
        EXPECT_FALSE(IsEnabled(window, "cmdCreate"));
        window.close();
    });
    tool.ShowInPlaceOfOwner();

    EXPECT_EQ(Select("SELECT CDNumber, Label FROM Platterbook ORDER BY CDNumber"),
              (QStringList{"CDR-1|Osprey", "TAKEN|NULL"}));
    EXPECT_EQ(tool.LastCreated(), "CDR-1");
    EXPECT_EQ(ReadFile(folder + "Graphics/CDR-1.jpg"), CoverPicture());
}

} // namespace
