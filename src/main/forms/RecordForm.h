// A window that edits records: its mode, the toolbar that follows the mode, the field rules and the
// unsaved-changes question. Each window has its own; opening another changes nothing here.
#pragma once

#include "main/forms/AppForm.h"
#include "main/forms/EntryRules.h"
#include "main/forms/FieldRules.h"
#include "main/forms/Toolbar.h"

class QLineEdit;

// A field, and the columns that a save makes of it.
struct FieldColumns {
    FieldColumns(const QWidget* control, Fields columns) : Control(control), Columns(std::move(columns)) {}
    FieldColumns(const QWidget* control, const QString& column, const Value& value)
        : FieldColumns(control, Fields{{column, value}})
    {}
    // The box's text as it stands.
    FieldColumns(const QLineEdit* textBox, const QString& column);

    const QWidget* Control;
    Fields Columns;
};

// For a field that, when it is empty, leaves the stored value as it is.
Fields UnlessNull(const QString& column, const Value& value);

class RecordForm : public AppForm {
    Q_OBJECT

public:
    using AppForm::AppForm;

    // The mode of the tab in front. A window without tabs has only tab 0.
    FormMode Mode() const { return m_modes.value(m_currentFormIndex, FormMode::View); }
    bool IsEditing() const { return Mode() == FormMode::Modify || Mode() == FormMode::Add; }
    int CurrentFormIndex() const { return m_currentFormIndex; }
    bool DataChanged() const { return m_dataChanged; }

    // False when there are unsaved changes and the user wants to keep them. It only asks: the edit stays
    // marked as changed until what the answer was for has happened.
    bool AbandonChanges(const QString& message = {});
    // The same for every window, ahead of the program's end. One No keeps every edit as it is.
    static bool AbandonAllChanges(const Context& app);

    // Whether the field holds something other than when the field rules opened it.
    bool HasChanged(const QWidget* control) const { return m_rules.HasChanged(control); }
    // What a save writes: all of a new record, and of a stored one only what the user has changed, so
    // that it never undoes what someone else has saved meanwhile.
    Fields ColumnsToWrite(std::initializer_list<FieldColumns> fields) const;

    // For use inside TrySave: a text box's value, or Null when it is empty.
    Value CountIn(QWidget* textBox) const;
    Value PriceIn(QWidget* textBox) const;
    Value DateIn(QWidget* textBox) const;
    std::optional<int> TimeIn(QWidget* textBox, TimeUnits units) const;

    // On-leave rule: the text becomes a two-part time; anything else is wiped with a beep.
    Handler TimeRule(QWidget* textBox, TimeUnits units);

protected:
    // Changes nothing on the screen until SetFormMode or EnableDisableFormFields follows.
    void SetMode(FormMode mode) { m_modes[m_currentFormIndex] = mode; }
    void SetCurrentFormIndex(int tab) { m_currentFormIndex = tab; }

    // Records whether there are unsaved changes, and brings toolbar and menus in line with the mode.
    void SetFormMode(bool changed);
    // Builds the toolbar.
    void SetToolbars(ButtonMask mask);
    // What the command's toolbar button, and the menu item that mirrors it, do. After SetToolbars.
    void OnCommand(Command command, const Handler& handler);

    void LoadFieldsDisabled();
    // Applies the field rules for the mode, and forgets unsaved changes.
    void EnableDisableFormFields(bool enable, KeepTabStops keep = KeepTabStops::No);
    void ClearFormFields();
    // Tells the user of the first field that breaks its rule, and puts the focus there.
    bool ValidFields();

    // Runs a save as TryCatalogue does, and refuses a field that cannot be read. After a failure the
    // edit is still open.
    bool TrySave(const QString& duplicateMessage, const Handler& save);

    // "Return to Main Menu", and the close box: unloads the window unless the user keeps an edit.
    virtual void mnuReturn_Click();
    void Form_QueryUnload() override { mnuReturn_Click(); }

    // Moving and searching need two records.
    virtual int RecordCount() { return 0; }
    // For a window that has further rules for its buttons.
    virtual void SetToolbarMode();

    void FieldChanged() override;

private:
    void Refuse(const FieldFault& fault);
    template <class Parse>
    auto Read(QWidget* textBox, const QString& expected, Parse parse) const;

    QHash<int, FormMode> m_modes;
    int m_currentFormIndex = 0;
    bool m_dataChanged = false;
    FieldRules m_rules;
};
