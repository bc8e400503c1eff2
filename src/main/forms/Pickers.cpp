#include "main/forms/Pickers.h"

#include "main/forms/AppForm.h"
#include "main/forms/Lists.h"
#include "ui_Picker.h"

namespace {

struct PickerDesign {
    QString Name;
    QString Caption;
    QString Label;
    QString ComboName;
    QString Sql;
    QString ItemDataColumn;
    QString TextColumn;
    QString FirstItem;
    QString EmptyMessage;
};

class Picker : public AppForm {
public:
    Picker(AppForm& owner, PickerDesign design) : AppForm(owner), m_design(std::move(design))
    {
        setObjectName(m_design.Name);
        ui.setupUi(this);
        setWindowTitle(m_design.Caption);
        ui.label1->setText(m_design.Label);
        ui.cboChoice->setObjectName(m_design.ComboName);
        DeclareFields({{ui.cboChoice}});
        OnClick(ui.cmdOkay, [this] {
            m_confirmed = true;
            Unload();
        });
    }

    // Null unless the user has confirmed an item.
    const QComboBox* Pick()
    {
        ShowModal();
        return m_confirmed && ui.cboChoice->currentIndex() >= 0 ? ui.cboChoice : nullptr;
    }

private:
    void Form_Load() override
    {
        CenterForm();
        if (!InProcedure(objectName() + ": LoadFiles", [this] { return LoadFiles(); })) {
            MsgBox(m_design.EmptyMessage, Box::Information);
            Unload();
        }
    }

    void Form_Activate() override { ui.cboChoice->setFocus(); }

    bool LoadFiles()
    {
        return LoadComboFromSQL(DBConnection(), ui.cboChoice, m_design.Sql, m_design.ItemDataColumn,
                                m_design.TextColumn, m_design.FirstItem);
    }

    PickerDesign m_design;
    Ui::Picker ui;
    bool m_confirmed = false;
};

} // namespace

QString SelectTape(AppForm& owner)
{
    Picker picker(owner, {.Name = "frmSelectTape",
                          .Caption = "Select Tape Number",
                          .Label = "Select an Existing Tape Number",
                          .ComboName = "cboTapeNumber",
                          .Sql = "SELECT DISTINCT TapeNumber FROM Tapes ORDER BY TapeNumber",
                          .ItemDataColumn = "TapeNumber",
                          .TextColumn = "TapeNumber",
                          .EmptyMessage = "No Tapes Numbers have been recorded"});
    const QComboBox* choice = picker.Pick();
    return choice ? ComboColumnValue(choice).Text() : QString();
}

TypeChoice SelectType(AppForm& owner, TypeList list)
{
    const QString inUse =
        "SELECT Type, Description FROM %1 WHERE Type IN (SELECT Type FROM %2) ORDER BY Description";
    Picker picker(owner, {.Name = "frmSelectType",
                          .Caption = "Select CD Type",
                          .Label = "Select a Category of CDs to View:",
                          .ComboName = "cboType",
                          .Sql = list == TypeList::Albums ? inUse.arg(u"CDType", u"Platterbook")
                                                          : inUse.arg(u"DVDTypes", u"DVDs"),
                          .ItemDataColumn = "Type",
                          .TextColumn = "Description",
                          .FirstItem = "<All CD's>",
                          .EmptyMessage = "No CD Types have been used!"});
    const QComboBox* choice = picker.Pick();
    return choice ? TypeChoice{GetComboValue(choice), choice->currentText()} : TypeChoice();
}
