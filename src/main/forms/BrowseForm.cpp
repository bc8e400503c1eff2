#include "main/forms/BrowseForm.h"

#include "common/Numbers.h"
#include "main/database/Records.h"
#include "platform/ui/Controls.h"

#include <QAction>
#include <QLabel>

using namespace std::chrono_literals;

BrowseForm::BrowseForm(Context& context, Form* owner, ListDesign design)
    : RecordForm(context, owner), m_design(std::move(design)), m_finder(m_design.Searches)
{}

void BrowseForm::SetUpWindow(Buttons leave)
{
    using enum Buttons;
    SetMsgTitle("Platterbook");
    LoadFieldsDisabled();
    SetToolbars(New | Modify | Save | Cancel | Delete | Print | Moves | Search | leave);
    ShowProgramDisplay();
    FormDecoration(WindowStyle::Small);
    MenuItem("mnuDatabase")->setVisible(false);

    OnCommand("new", [this] { mnuNew_Click(); });
    OnCommand("modify", [this] { InProcedure(objectName() + ": mnuModify", [this] { mnuModify_Click(); }); });
    OnCommand("save", [this] { mnuSave_Click(); });
    OnCommand("cancel", [this] { mnuCancel_Click(); });
    OnCommand("delete", [this] { mnuDelete_Click(); });
    OnCommand("movefirst", [this] { RecordData(Move::First); });
    OnCommand("moveprior", [this] { RecordData(Move::Previous); });
    OnCommand("movenext", [this] { RecordData(Move::Next); });
    OnCommand("movelast", [this] { RecordData(Move::Last); });
    OnCommand("search",
              [this] { InProcedure(objectName() + ":mnuFindFirst", [this] { mnuFindFirst_Click(); }); });
    OnCommand("findnext", [this] { mnuFindNext_Click(); });
    OnCommand("return", [this] { mnuReturn_Click(); });
    OnCommand("exit", [this] { mnuExit_Click(); });

    for (int index = 1; index <= m_design.SortOrders.size(); ++index)
        OnClick(SortItem(index), [this, index] { mnuView_Click(index); });
    OnClick(MenuItem("mnuViewType"), [this] { mnuViewType_Click(); });
}

void BrowseForm::ResumeViewing()
{
    App().DefaultStatusHint.clear();
    ShowScreenStatus();
    EnableDisableFormFields(false);
}

void BrowseForm::ShowScreenStatus()
{
    const BusyPointer busy;
    StatusMessage("Loading " + MsgTitle() + " Screen");
    StatusMessage("Please select an item from the menu bar");
}

void BrowseForm::ShowRecordPosition()
{
    StatusMessage(Records().IsEmpty() ? QString("Dataset is Empty") : PositionText(Records()));
}

int BrowseForm::RecordCount()
{
    return Records().RecordCount();
}

bool BrowseForm::LeaveEdit()
{
    if (!AbandonChanges())
        return false;
    if (IsEditing())
        DisplayFields();
    return true;
}

void BrowseForm::LoadFields(const TypeChoice& filter)
{
    InProcedure(objectName() + ":LoadFields", [&] {
        WriteLog(objectName() + ":LoadFields Called");
        RowSource source{.Table = m_design.Table, .Key = {m_design.Key}};
        QString shown = m_design.Noun;
        if (filter.SelectedType > 0) {
            source.Where = "Type = ?";
            source.WhereValues = {filter.SelectedType};
            shown.prepend('\'' + filter.SelectedTypeName + "' ");
        }
        for (int index = 1; index <= m_design.SortOrders.size(); ++index) {
            if (SortItem(index)->isChecked())
                source.OrderBy = m_design.SortOrders[index - 1];
        }
        findChild<QLabel*>("lblView")->setText("Viewing All " + shown);
        m_list.Open(DBConnection(), source);
        DisplayListRecord();
        ShowRecordPosition();
    });
}

QAction* BrowseForm::SortItem(int index) const
{
    return MenuItem("mnuView_" + QString::number(index));
}

void BrowseForm::mnuView_Click(int index)
{
    // Qt has flipped the mark already; it is the user's answer that decides.
    SortItem(index)->toggle();
    if (!LeaveEdit())
        return;
    for (int item = 1; item <= m_design.SortOrders.size(); ++item)
        SortItem(item)->setChecked(item == index);
    LoadFields();
}

void BrowseForm::mnuViewType_Click()
{
    if (LeaveEdit())
        LoadFields(SelectType(*this, m_design.Types));
}

void BrowseForm::BeginEdit(FormMode mode, QWidget* (BrowseForm::*prepare)())
{
    SetMode(mode);
    QWidget* first = (this->*prepare)();
    EnableDisableFormFields(true);
    EditOpened();
    SendBackTo(first); // selects its text even when it had the focus already
}

void BrowseForm::mnuNew_Click()
{
    if (!AbandonChanges())
        return;
    ClearFormFields();
    BeginEdit(FormMode::Add, &BrowseForm::PrepareNew);
}

void BrowseForm::mnuModify_Click()
{
    if (!AbandonChanges())
        return;
    if (LocateRecord())
        BeginEdit(FormMode::Modify, &BrowseForm::PrepareModify);
    else
        Beep();
}

bool BrowseForm::mnuSave_Click()
{
    if (!IsEditing())
        return false;
    // Save does not move the focus, so a scan may still stand in its box undecoded.
    if (auto* upcBox = findChild<QWidget*>("txtUPCCode"); upcBox == focusWidget())
        RunLostFocus(upcBox);
    return ValidFields() && UpdateFields();
}

void BrowseForm::mnuCancel_Click()
{
    if (AbandonChanges())
        DisplayFields();
}

void BrowseForm::mnuDelete_Click()
{
    if (!LocateRecord())
        return Beep();
    const bool deleted = rtnDeleteRecord(*this, Records(), DeleteQuestion());
    if (deleted && Records().IsEmpty())
        SetMode(FormMode::Empty);
    DisplayFields();
    if (deleted)
        ShowRecordPosition();
}

void BrowseForm::RecordData(Move move)
{
    InProcedure(objectName() + ":RecordData", [&] {
        if (!AbandonChanges())
            return;
        DataControl(*this, move, Records());
        DisplayFields();
        ShowRecordPosition();
    });
}

void BrowseForm::mnuFindFirst_Click()
{
    if (!LeaveEdit())
        return;
    if (m_finder.FindFirst(*this, m_list))
        DisplayListRecord();
    StatusMessage({});
}

void BrowseForm::mnuFindNext_Click()
{
    if (m_finder.FindNext(m_list))
        DisplayListRecord();
    else
        Beep();
}

void BrowseForm::mnuExit_Click()
{
    if (AbandonChanges())
        App().Host.Lifetime.End();
}

void BrowseForm::TidyUPCField(QWidget* upcBox)
{
    const QString text = FieldText(upcBox);
    SetFieldText(upcBox, TidyUPCCode(text));
    if (text.size() == ScanTextLength)
        Beep();
}

bool BrowseForm::LookUpLabel(QWidget* upcBox, QWidget* labelBox)
{
    if (Mode() != FormMode::Add || !FieldText(labelBox).isEmpty())
        return true;
    SetFieldText(labelBox, GetManufacturer(DBConnection(), FieldText(upcBox)));
    return !FieldText(labelBox).isEmpty();
}

void DataControl(Form& form, Move move, Recordset& records)
{
    InProcedure("DataControl", [&] {
        if (move == Move::First)
            records.MoveFirst();
        else if (move == Move::Last)
            records.MoveLast();
        else if (!(move == Move::Next ? records.MoveNext() : records.MovePrevious()))
            form.Beep();
    });
}

QString PositionText(const Recordset& records)
{
    if (records.IsEmpty())
        return {};
    return "Record " + FormatCount(records.AbsolutePosition()) + " of " + FormatCount(records.RecordCount());
}

bool rtnDeleteRecord(AppForm& form, Recordset& records, const QString& question)
{
    const QString standard = "Are you sure you want to delete this record?";
    if (form.MsgBox(question.isEmpty() ? standard : question, Box::YesNo | Box::Question) != Answer::Yes)
        return false;
    InProcedure("rtnDeleteRecord", [&] { records.Delete(); });
    form.Pause(800ms);
    return true;
}

void NoRecordsMessage(Form& form)
{
    form.MsgBox("There are no matching records in the Database\nBegin by adding new records",
                Box::Information);
}
