// Completing what the user types: in a text box from the values already stored, in a combo box
// from its items.
#pragma once

#include <QDateTime>
#include <QListView>
#include <QPointer>
#include <QStringListModel>

class Connection;
class QComboBox;
class QLineEdit;
struct Context;

// What becomes of a known value when it is learnt again with other capitals.
enum class Spelling { Kept, Replaced };

// The hidden list of known values behind a text box.
class CompletionList : public QListView {
    Q_OBJECT

public:
    CompletionList(const QString& name, QWidget* parent);

    // The distinct values of a column, both spelt as in a statement. A failure leaves the list short,
    // but a catalogue that cannot be read, as a locked one, throws its Error.
    void LoadDistinctList(Connection& catalogue, const QString& table, const QString& column);

    // A value that the list lacks joins it in its place.
    void Learn(const QString& value, Spelling spelling);

    // The first value that begins with `prefix`, whatever the case; empty when there is none.
    QString FirstBeginningWith(const QString& prefix) const;

private:
    QStringListModel m_values;
};

// From now on, a character typed at the end of the box completes its text from the list and
// selects the added part; removing that brings back what was typed. Deleting, pasting and filling the box
// from code never complete.
void rtnTypeOMatic(QLineEdit* textBox, const CompletionList* list);

// Selects the combo-box item that begins with the characters typed in quick succession.
class ComboSearch {
public:
    // Returns whether the key has been used.
    bool ComboKeyPress(const Context& app, QComboBox* combo, const QKeyEvent& key);

private:
    QDateTime m_lastKeyTime;
    QString m_typedText;
    QPointer<QComboBox> m_lastCombo;
};
