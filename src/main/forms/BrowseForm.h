// A record window over a list that the user browses, searches, sorts and filters. It holds the
// commands that the album and DVD windows share, and leaves them their fields and their own rules.
#pragma once

#include "main/forms/Pickers.h"
#include "main/forms/RecordFinder.h"
#include "main/forms/RecordForm.h"

class QLabel;

enum class Move : int { First = 1, Previous = 2, Next = 3, Last = 4 };

// What the window lists.
struct ListDesign {
    QString Table;
    QString Key;
    TypeList Types;
    QString Noun; // as in "Viewing All CD's"
    QList<SearchOption> Searches;
};

struct SortOrder {
    QAction* Item;
    QString OrderBy;
};

// The parts of a window's design that the shared commands work with.
struct BrowseControls {
    QLabel* View = nullptr; // says which records are listed
    QWidget* UPCCode = nullptr;
    QList<SortOrder> SortOrders;
    QAction* ViewType = nullptr;
};

class BrowseForm : public RecordForm {
    Q_OBJECT

public:
    // For a command that must not meet a half-entered record: asks the unsaved-changes question and
    // ends an open edit. False when the user keeps the edit.
    bool LeaveEdit();

    // Opens the whole list again in the marked order, or only its records of one type, and shows the first.
    void LoadFields(const TypeChoice& filter = {});
    // Fills the tab in front from its current record and locks it, or leaves it empty.
    virtual void DisplayFields() = 0;

    Recordset& List() { return m_list; }

    // Reads the list's current record again. False, with the user told why, when someone has deleted it.
    bool RereadListRecord();

    // On-leave rule of the UPC box: decodes a scan with a beep, and shortens a 13-digit code.
    void TidyUPCField();
    // While adding, fills an empty label box from the UPC code. False when it found no label, or could
    // not look (the user is told why), so that a label typed afterwards is learnt for that maker.
    bool LookUpLabel(QWidget* labelBox);

protected:
    BrowseForm(Context& context, Form* owner, ListDesign design);

    // The common start of Form_Load: rules, frame, toolbar and the shared commands. `leave` is the
    // window's way out, Return or Exit. Printing is left to the window.
    void SetUpWindow(Buttons leave, BrowseControls controls);
    // What an activation does while no edit is open.
    void ResumeViewing();
    void ShowRecordPosition();

    // The records of the tab in front.
    virtual Recordset& Records() { return m_list; }
    // Makes the record that Modify and Delete mean the current one, as it is stored now; false when it is
    // gone.
    virtual bool LocateRecord() { return Records().Reread(); }
    // Clears the fields of the tab in front and fills them from its current record, if any.
    virtual void FillFields() = 0;
    // Shows the list's current record, on whichever tab that takes.
    virtual void DisplayListRecord() { DisplayFields(); }

    // Prepare the fields for an edit; the mode is set already. They return the field to start in.
    virtual QWidget* PrepareNew() = 0;
    virtual QWidget* PrepareModify() = 0;
    // After the field rules have opened the fields.
    virtual void EditOpened() {}
    // Writes the fields, which have passed their rules, and displays the result. False: nothing was saved.
    // Between the two it calls EndSavedEdit.
    virtual bool UpdateFields() = 0;
    // The question before a deletion; empty for the standard one.
    virtual QString DeleteQuestion() { return {}; }

    virtual void mnuNew_Click();
    virtual void mnuModify_Click();
    bool mnuSave_Click();
    void mnuCancel_Click();
    virtual void mnuFindNext_Click();
    virtual void mnuExit_Click();

    // The record is stored, so the edit is over, whatever the display that follows meets.
    void EndSavedEdit();

    bool HasSearched() const { return m_finder.HasSearched(); }
    int RecordCount() override;

private:
    void ShowScreenStatus();
    bool IsStillStored(const std::function<bool()>& read);
    void BeginEdit(FormMode mode, QWidget* (BrowseForm::*prepare)());
    void mnuDelete_Click();
    void mnuFindFirst_Click();
    void mnuView_Click(QAction* chosen);
    void mnuViewType_Click();
    void RecordData(Move move);

    ListDesign m_design;
    BrowseControls m_controls;
    Recordset m_list;
    RecordFinder m_finder;
};

// Moves through the records, with a beep at either end.
void DataControl(Form& form, Move move, Recordset& records);

// "Record 1,204 of 3,517"; empty when there are no records.
QString PositionText(const Recordset& records);

// Asks, and on Yes deletes the current record and moves to its neighbour. False: nothing was deleted.
bool rtnDeleteRecord(AppForm& form, Recordset& records, const QString& question = {});

void NoRecordsMessage(Form& form);
