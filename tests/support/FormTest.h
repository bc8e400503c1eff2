// Drives real windows on real databases, the way a user would.
#pragma once

#include "main/forms/AppForm.h"
#include "support/DatabaseTest.h"

#include <stdexcept>

// A fatal-error report shows its box as in the program, so it fails the test unless it is expected.
class FormTest : public DatabaseTest {
protected:
    FormTest();
    ~FormTest() override;

    // The next window of that name that its caller waits for is handed to `use`, which has to close
    // it. The test fails on such a window that is not expected, left open, or never shown.
    using WindowScript = std::function<void(Form&)>;
    void WhenShown(const QString& name, WindowScript use) { m_scripts.emplace_back(name, std::move(use)); }

    Context app{host, facts, log, control, catalogue};
    // When set, it is handed the windows that are not expected.
    WindowScript otherWindows;

private:
    void Meet(Form& window);

    QList<std::pair<QString, WindowScript>> m_scripts;
    std::unique_ptr<QObject> m_watcher;
};

template <class T = QWidget>
T& Find(const QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        throw std::runtime_error("The window has no " + name.toStdString());
    return *found;
}

// The text of a text box, label, combo box or button.
QString Text(const Form& window, const QString& name);
QString Status(const Form& window);
// The name of the control that has the focus.
QString Focused(const Form& window);
// Of a menu item, a toolbar button (by its key) or a control.
bool IsEnabled(const Form& window, const QString& name);

// Chooses a menu item, or presses a toolbar button, button or check box. It has to be enabled.
void Trigger(Form& window, const QString& name);
void Focus(Form& window, const QString& name);
// Key by key, to whichever control has the focus. "\n" is Enter, "\t" Tab and "\b" Backspace.
void Type(Form& window, const QString& keys);
// Goes to the text box and types over what it holds.
void Enter(Form& window, const QString& name, const QString& keys);
// Into whichever control has the focus.
void Paste(Form& window, const QString& text);
// Picks a combo box's item by its text.
void Choose(Form& window, const QString& name, const QString& item);
// As a user changes one field: types over a text box, chooses a combo box's item by its text, or
// clicks a check box (whatever `value` is).
void Change(Form& window, const QString& name, const QString& value);

// One field changed alone, and the columns that its save writes, as the stored row shows them.
struct FieldEdit {
    QString Field, Value;
    Fields Stored;
};
// Modifies and saves each field alone. After each save the row that `read` gives, with `columns`, differs
// from before in that edit's columns and in `derived`, which every save writes, and in no others.
void SaveEachAlone(Form& window, const std::function<QStringList()>& read, const QStringList& columns,
                   const QList<FieldEdit>& edits, const Fields& derived = {});
QStringList Items(const Form& window, const QString& comboName);
