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

void BrowseForm::SetUpWindow(Buttons leave, BrowseControls controls)
{
    using enum Buttons;
    m_controls = std::move(controls);
    SetMsgTitle("Platterbook");
    LoadFieldsDisabled();
    SetToolbars(New | Modify | Save | Cancel | Delete | Print | Moves | Search | leave);
    ShowProgramDisplay();
    FormDecoration(WindowStyle::Small);

    OnCommand(Command::New, [this] { mnuNew_Click(); });
    OnCommand(Command::Modify,
              [this] { InProcedure(objectName() + ": mnuModify", [this] { mnuModify_Click(); }); });
    OnCommand(Command::Save, [this] { mnuSave_Click(); });
    OnCommand(Command::Cancel, [this] { mnuCancel_Click(); });
    OnCommand(Command::Delete, [this] { mnuDelete_Click(); });
    OnCommand(Command::MoveFirst, [this] { RecordData(Move::First); });
    OnCommand(Command::MovePrior, [this] { RecordData(Move::Previous); });
    OnCommand(Command::MoveNext, [this] { RecordData(Move::Next); });
    OnCommand(Command::MoveLast, [this] { RecordData(Move::Last); });
    OnCommand(Command::Search,
              [this] { InProcedure(objectName() + ":mnuFindFirst", [this] { mnuFindFirst_Click(); }); });
    OnCommand(Command::FindNext, [this] { mnuFindNext_Click(); });
    OnCommand(Command::Return, [this] { mnuReturn_Click(); });
    OnCommand(Command::Exit, [this] { mnuExit_Click(); });

    for (const SortOrder& order : std::as_const(m_controls.SortOrders))
        OnClick(order.Item, [this, item = order.Item] { mnuView_Click(item); });
    OnClick(m_controls.ViewType, [this] { mnuViewType_Click(); });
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
        for (const SortOrder& order : std::as_const(m_controls.SortOrders)) {
            if (order.Item->isChecked())
                source.OrderBy = order.OrderBy;
        }
        m_list.Open(DBConnection(), source);
        m_controls.View->setText("Viewing All " + shown);
        DisplayListRecord();
        ShowRecordPosition();
    });
}

void BrowseForm::mnuView_Click(QAction* chosen)
{
    // Qt has flipped the mark already; it is the user's answer that decides.
    chosen->toggle();
    if (!LeaveEdit())
        return;
    for (const SortOrder& order : std::as_const(m_controls.SortOrders))
        order.Item->setChecked(order.Item == chosen);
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
    if (Records().IsEmpty())
        return Beep();
    if (!IsStillStored([this] { return LocateRecord(); }))
        return;
    FillFields();
    BeginEdit(FormMode::Modify, &BrowseForm::PrepareModify);
}

bool BrowseForm::RereadListRecord()
{
    return IsStillStored([this] { return m_list.Reread(); });
}

bool BrowseForm::IsStillStored(const std::function<bool()>& read)
{
    if (read())
        return true;
    Beep();
    MsgBox(RecordDeletedMessage, Box::Exclamation);
    // When it is the list's record that has gone, what the other tabs show has gone with it.
    if (m_list.Reread())
        DisplayFields();
    else
        DisplayListRecord();
    ShowRecordPosition();
    return false;
}

bool BrowseForm::mnuSave_Click()
{
    if (!IsEditing())
        return false;
    // Save does not move the focus, so a scan may still stand in its box undecoded.
    if (QWidget* upcBox = m_controls.UPCCode; upcBox == focusWidget()) {
        const bool hadText = !FieldText(upcBox).trimmed().isEmpty();
        RunLostFocus(upcBox);
        if (hadText && FieldText(upcBox).isEmpty())
            return false;
    }
    return ValidFields() && UpdateFields();
}

void BrowseForm::EndSavedEdit()
{
    SetMode(FormMode::View);
    EnableDisableFormFields(false);
}

void BrowseForm::mnuCancel_Click()
{
    LeaveEdit();
}

void BrowseForm::mnuDelete_Click()
{
    if (Records().IsEmpty())
        return Beep();
    if (!IsStillStored([this] { return LocateRecord(); }) ||
        !rtnDeleteRecord(*this, Records(), DeleteQuestion()))
        return;
    if (Records().IsEmpty())
        SetMode(FormMode::Empty);
    DisplayFields();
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
    if (AbandonAllChanges(App()))
        App().Host.Lifetime.End();
}

void BrowseForm::TidyUPCField()
{
    // A stored code that the user only passes through stays as it is.
    if (!HasChanged(m_controls.UPCCode))
        return;
    const QString text = FieldText(m_controls.UPCCode);
    SetFieldText(m_controls.UPCCode, TidyUPCCode(text));
    if (IsScanText(text))
        Beep();
}

bool BrowseForm::LookUpLabel(QWidget* labelBox)
{
    if (Mode() != FormMode::Add || !FieldText(labelBox).isEmpty())
        return true;
    // The leave event that looks has filled other boxes already, so a look-up that cannot read says why
    // and lets the rest of it happen.
    TryCatalogue(
        [&] { SetFieldText(labelBox, GetManufacturer(DBConnection(), FieldText(m_controls.UPCCode))); });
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
    if (!form.TryCatalogue([&] { InProcedure("rtnDeleteRecord", [&] { records.Delete(); }); }))
        return false;
    form.Pause(800ms);
    return true;
}

void NoRecordsMessage(Form& form)
{
    form.MsgBox("There are no matching records in the Database\nBegin by adding new records",
                Box::Information);
}
