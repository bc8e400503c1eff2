#include "main/forms/TypeAhead.h"

#include "main/forms/AppForm.h"
#include "main/forms/Context.h"
#include "platform/data/TextRules.h"
#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool IsTyping(const QKeyEvent& key)
{
    return !key.text().isEmpty() && key.text().front().isPrint() && !(key.modifiers() & Qt::ControlModifier);
}

class Completer : public QObject {
public:
    Completer(QLineEdit* box, const CompletionList* list) : QObject(box), m_box(box), m_list(list)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, &Completer::Complete);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            m_input = IsTyping(key) ? key.text() : QString();
            m_isRefusing = key.key() == Qt::Key_Backspace || m_box->selectionStart() == m_typed.size();
            // A completion that only brought capitals leaves nothing to delete.
            if (key.key() == Qt::Key_Delete && !m_box->hasSelectedText() && !m_box->isReadOnly())
                RestoreTyped();
            if (key.key() >= Qt::Key_Home && key.key() <= Qt::Key_Right) // moving accepts the completion
                m_typed.clear();
        } else if (event->type() == QEvent::InputMethod) { // a letter composed with a dead key
            m_input = static_cast<QInputMethodEvent*>(event)->commitString();
        } else if (event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonPress) {
            m_input.clear();
            m_isRefusing = false;
            m_typed.clear();
        }
        return false;
    }

private:
    void Complete(const QString& text)
    {
        const QString input = std::exchange(m_input, {});
        if (input.isEmpty() && m_isRefusing)
            return RestoreTyped();
        if (input.isEmpty() || m_box->cursorPosition() < text.size()) {
            m_typed.clear();
            return;
        }
        // A completion brings its own capitals, which must go again when the user types past it.
        const QString continued = m_typed + input;
        m_typed = continued.compare(text, Qt::CaseInsensitive) == 0 ? continued : text;

        const QString found = m_list->FirstBeginningWith(m_typed);
        const QString shown = found.isEmpty() || found.size() > FieldSize(m_box) ? m_typed : found;
        if (shown != text) {
            SetFieldText(m_box, shown);
            m_box->setSelection(int(shown.size()), int(m_typed.size() - shown.size()));
        }
    }

    // What a deletion or a paste leaves of a completion still has the completion's capitals.
    void RestoreTyped()
    {
        const QString text = m_box->text();
        const QString start = m_typed.left(text.size());
        m_typed = text.startsWith(start, Qt::CaseInsensitive) ? start + text.mid(start.size()) : text;
        const int cursor = m_box->cursorPosition();
        SetFieldText(m_box, m_typed);
        m_box->setCursorPosition(cursor);
    }

    QLineEdit* m_box;
    const CompletionList* m_list;
    QString m_input;           // of the key being handled; empty when it types nothing
    QString m_typed;           // the text as the user typed it
    bool m_isRefusing = false; // the key being handled removes the completion, or a letter
};

// Sifted here, since engines disagree about where a blank sorts.
bool IsOffered(const QString& value)
{
    return !value.isEmpty() && !value.front().isSpace();
}

// In seconds.
int GetKeyPressTime(const Context& app)
{
    const QString key = app.Facts.InstallationKey();
    const QString name = "Key Press Time";
    if (const auto stored = app.Host.Registry.GetRegistryValue(RegistryRoot::LocalMachine, key, name))
        return Value(*stored).Int();
    app.Host.Registry.SetRegistryValue(RegistryRoot::LocalMachine, key, name, "1");
    return 1;
}

} // namespace

CompletionList::CompletionList(const QString& name, QWidget* parent) : QListView(parent)
{
    setObjectName(name);
    setModel(&m_values);
    setUniformItemSizes(true);
    hide();
}

void CompletionList::LoadDistinctList(Connection& catalogue, const QString& table, const QString& column)
{
    QStringList values;
    try {
        catalogue.ForEach(QString("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(column, table), {},
                          [&](const Row& row) {
                              if (const QString value = row.At(0).Text(); IsOffered(value))
                                  values << value.trimmed();
                          });
    } catch (const Error& error) {
        // Typing works without completion, but a catalogue that cannot be read now stops the window's
        // load, so that its next list does not wait for it once more.
        if (!ObstacleIn(error).isEmpty())
            throw;
    }
    m_values.setStringList(values);
}

void CompletionList::Learn(const QString& value, Spelling spelling)
{
    if (!IsOffered(value))
        return;
    const QString name = value.trimmed();
    const std::string key = name.toStdString();
    const auto compare = [&](const QString& known) { return CompareForLists(known.toStdString(), key); };
    QStringList values = m_values.stringList();
    const auto place = std::partition_point(values.cbegin(), values.cend(),
                                            [&](const QString& known) { return compare(known) < 0; });
    const int row = int(place - values.cbegin());
    const bool isNew = place == values.cend() || compare(*place) != 0;
    values = {}; // or the model would have to copy the list that it shares with this one
    if (isNew)
        m_values.insertRow(row);
    if (isNew || spelling == Spelling::Replaced)
        m_values.setData(m_values.index(row), name);
}

QString CompletionList::FirstBeginningWith(const QString& prefix) const
{
    const QStringList values = m_values.stringList();
    const auto found = std::ranges::find_if(
        values, [&](const QString& value) { return value.startsWith(prefix, Qt::CaseInsensitive); });
    return found == values.end() ? QString() : *found;
}

void rtnTypeOMatic(QLineEdit* textBox, const CompletionList* list)
{
    new Completer(textBox, list);
}

bool ComboSearch::ComboKeyPress(const Context& app, QComboBox* combo, const QKeyEvent& key)
{
    if (!IsTyping(key))
        return false;
    const QDateTime now = app.Host.Clock.Now();
    const int delay = GetKeyPressTime(app);
    if (combo != m_lastCombo || m_lastKeyTime.addSecs(delay) <= now)
        m_typedText.clear();
    m_typedText += key.text();
    m_lastCombo = combo;
    m_lastKeyTime = now;
    if (const int index = combo->findText(m_typedText, Qt::MatchStartsWith); index >= 0)
        combo->setCurrentIndex(index);
    return true;
}
