#include "main/forms/RecordForm.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "platform/ui/Controls.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

using namespace std::chrono_literals;

FieldColumns::FieldColumns(const QLineEdit* textBox, const QString& column)
    : FieldColumns(textBox, column, textBox->text())
{}

Fields UnlessNull(const QString& column, const Value& value)
{
    return value.IsNull() ? Fields() : Fields{{column, value}};
}

bool RecordForm::AbandonChanges(const QString& message)
{
    if (!m_dataChanged)
        return true;
    const QString standard = "The changes that you are currently working on have not been saved\n"
                             "Do you want to abandon the changes that you have made?";
    Beep();
    return MsgBox(message.isEmpty() ? standard : message,
                  Box::YesNo | Box::Exclamation | Box::DefaultSecond) == Answer::Yes;
}

bool RecordForm::AbandonAllChanges(const Context& app)
{
    QList<RecordForm*> forms;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<RecordForm*>(window); form && &form->App() == &app)
            forms << form;
    }
    return std::ranges::all_of(forms, [](RecordForm* form) { return form->AbandonChanges(); });
}

Fields RecordForm::ColumnsToWrite(std::initializer_list<FieldColumns> fields) const
{
    Fields columns;
    for (const FieldColumns& field : fields) {
        if (Mode() == FormMode::Add || HasChanged(field.Control))
            columns = std::move(columns) + field.Columns;
    }
    return columns;
}

void RecordForm::SetFormMode(bool changed)
{
    m_dataChanged = changed;
    SetToolbarMode();
}

void RecordForm::SetToolbarMode()
{
    using enum Buttons;
    const bool isViewing = Mode() == FormMode::View;
    EnableDisableToolbars(*this, !IsEditing(), New);
    EnableDisableToolbars(*this, isViewing, Modify | Open | Delete | Print | Preview);
    EnableDisableToolbars(*this, isViewing && RecordCount() >= 2, Moves | Search);
    EnableDisableToolbars(*this, IsEditing(), Cancel | Clipboard);
    EnableDisableToolbars(*this, IsEditing() && m_dataChanged, Save);
}

void RecordForm::FieldChanged()
{
    if (!IsEditing() || !isVisible())
        return;
    // A Yes to ending the run was for the edit as it was, and a click can change it without a command.
    App().Host.Lifetime.AgreeToEnd(false);
    if (!m_dataChanged)
        SetFormMode(true);
}

void RecordForm::SetToolbars(ButtonMask mask)
{
    BuildToolBar(*this, mask, App().Facts.ProgramTitle);
}

void RecordForm::OnCommand(Command command, const Handler& handler)
{
    const QString menuName = MenuNameOf(command);
    if (QAction* button = ToolButton(*this, command))
        OnClick(button, [this, menuName, handler] {
            InProcedure(objectName() + ':' + menuName + "_Click", handler);
        });
    if (QAction* item = MenuItem(menuName))
        OnClick(item, handler);
}

void RecordForm::LoadFieldsDisabled()
{
    InProcedure("LoadFieldsDisabled", [this] { m_rules.Load(App().Control.Db(), *this); });
    Pause(500ms);
}

void RecordForm::EnableDisableFormFields(bool enable, KeepTabStops keep)
{
    m_rules.Apply(Mode(), m_currentFormIndex, enable, keep);
    m_rules.NoteContents();
    SetFormMode(false);
}

void RecordForm::ClearFormFields()
{
    // In view mode the fields' handlers take no notice.
    const FormMode mode = Mode();
    SetMode(FormMode::View);
    m_rules.Clear(m_currentFormIndex);
    SetMode(mode);
}

bool RecordForm::ValidFields()
{
    for (const FieldFault& fault : m_rules.Validate(Mode(), m_currentFormIndex)) {
        if (fault.StopsSave) {
            Refuse(fault);
            return false;
        }
        MsgBox(fault.Message, Box::Exclamation);
    }
    return true;
}

void RecordForm::Refuse(const FieldFault& fault)
{
    Beep();
    MsgBox(fault.Message, Box::Exclamation);
    SendBackTo(fault.Control);
}

bool RecordForm::TrySave(const QString& duplicateMessage, const Handler& save)
{
    try {
        return TryCatalogue([&] { InProcedure(objectName() + ":UpdateFields", save); }, duplicateMessage);
    } catch (const FieldFault& fault) {
        Refuse(fault);
        return false;
    }
}

template <class Parse>
auto RecordForm::Read(QWidget* textBox, const QString& expected, Parse parse) const
{
    const QString text = FieldText(textBox).trimmed();
    const auto value = parse(text);
    if (!value && !text.isEmpty())
        throw FieldFault{textBox, m_rules.DescriptionOf(textBox) + " must be " + expected};
    return value;
}

Value RecordForm::CountIn(QWidget* textBox) const
{
    return Read(textBox, "a number", ParseCount);
}

Value RecordForm::PriceIn(QWidget* textBox) const
{
    const auto cents = Read(textBox, "a price, such as 12.50", ParsePrice);
    return cents ? Value(Money{*cents}) : Value();
}

Value RecordForm::DateIn(QWidget* textBox) const
{
    return Read(textBox, "a date (MM/DD/YYYY)", [this](const QString& text) {
        const QDate date = ParseDate(text, Today());
        return date.isValid() ? std::optional(date) : std::nullopt;
    });
}

std::optional<int> RecordForm::TimeIn(QWidget* textBox, TimeUnits units) const
{
    const QString form = units == TimeUnits::MinutesAndSeconds ? QString("MM:SS") : QString("HH:MM");
    return Read(textBox, "a time (" + form + ')',
                [units](const QString& text) { return ParseTime(text, units); });
}

Form::Handler RecordForm::TimeRule(QWidget* textBox, TimeUnits units)
{
    return [this, textBox, units] { PutTidied(textBox, ValidateTime(FieldText(textBox), units)); };
}

void RecordForm::mnuReturn_Click()
{
    if (AbandonChanges())
        Unload();
}
