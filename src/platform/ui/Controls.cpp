#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

constexpr char LockedProperty[] = "locked";

// A text box's length, in UTF-16 units as the length rule counts them. Qt's own limit would cut what is
// pasted or completed beyond it at a unit, through an emoji or a letter and its accent; here what the
// change adds is cut between whole characters. A text that the program puts in stays whole, however long.
class FieldLimit : public QValidator {
public:
    FieldLimit(QLineEdit* box, int size) : QValidator(box), m_size(size), m_accepted(box->text()) {}

    void SetSize(int size) { m_size = size; }
    // The text is the program's, to be shown as it is.
    void Accept(const QString& text) { m_accepted = text; }
    int Size() const { return m_size; }

    State validate(QString& input, int& position) const override
    {
        if (input.size() > m_size && input.size() > m_accepted.size()) {
            const qsizetype before =
                std::mismatch(input.begin(), input.end(), m_accepted.begin(), m_accepted.end()).first -
                input.begin();
            const qsizetype same =
                std::mismatch(input.rbegin(), input.rend(), m_accepted.rbegin(), m_accepted.rend()).first -
                input.rbegin();
            const qsizetype after = std::min(same, std::min(input.size(), m_accepted.size()) - before);
            const QString added = input.mid(before, input.size() - before - after);
            const qsizetype room = std::max<qsizetype>(0, m_size - (input.size() - added.size()));
            const QString kept = added.first(WholeCharactersWithin(added, room));
            input = input.first(before) + kept + input.last(after);
            position = int(before + kept.size());
        }
        m_accepted = input;
        return Acceptable;
    }

private:
    static qsizetype WholeCharactersWithin(const QString& text, qsizetype room)
    {
        if (text.size() <= room)
            return text.size();
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        characters.setPosition(room);
        return characters.isAtBoundary() ? room : std::max<qsizetype>(characters.toPreviousBoundary(), 0);
    }

    int m_size;
    mutable QString m_accepted; // what the box held after its last change
};

FieldLimit* LimitOf(const QWidget* textBox)
{
    const auto* line = qobject_cast<const QLineEdit*>(textBox);
    return line ? dynamic_cast<FieldLimit*>(const_cast<QValidator*>(line->validator())) : nullptr;
}

// Qt's combo box has no read-only state: this keeps from it whatever could change its choice.
class ComboLock : public QObject {
public:
    explicit ComboLock(QComboBox* combo) : QObject(combo) { combo->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->property(LockedProperty).toBool())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return !LeavesField(static_cast<QKeyEvent*>(event)->key());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    static bool LeavesField(int key)
    {
        return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

template <class Widget>
bool Is(const QWidget* control)
{
    return qobject_cast<const Widget*>(control) != nullptr;
}

} // namespace

ControlKind KindOf(const QWidget* control)
{
    if (Is<QLineEdit>(control) || Is<QPlainTextEdit>(control))
        return ControlKind::TextBox;
    if (Is<QListView>(control))
        return ControlKind::ListBox;
    if (Is<QComboBox>(control))
        return ControlKind::ComboBox;
    if (Is<QTableView>(control))
        return ControlKind::Grid;
    if (Is<QPushButton>(control))
        return ControlKind::Button;
    if (Is<QCheckBox>(control))
        return ControlKind::CheckBox;
    if (Is<QRadioButton>(control))
        return ControlKind::OptionButton;
    return Is<QGroupBox>(control) ? ControlKind::Frame : ControlKind::Other;
}

QString ArrayName(const QWidget* control)
{
    const QString name = control->objectName();
    const qsizetype mark = name.lastIndexOf('_');
    return mark > 0 && name.back().isDigit() ? name.left(mark) : name;
}

QString FieldText(const QWidget* textBox)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(textBox))
        return line->text();
    const auto* paragraph = qobject_cast<const QPlainTextEdit*>(textBox);
    // Not toPlainText, which turns no-break spaces into blanks.
    return paragraph ? paragraph->document()
                           ->toRawText()
                           .replace(QChar::ParagraphSeparator, '\n')
                           .replace(QChar::LineSeparator, '\n')
                     : QString();
}

void SetFieldText(QWidget* textBox, const QString& text)
{
    if (FieldText(textBox) == text)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
        if (FieldLimit* limit = LimitOf(line))
            limit->Accept(text);
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto* paragraph = qobject_cast<QPlainTextEdit*>(textBox)) {
        paragraph->setPlainText(text);
    }
}

void SetFieldSize(QWidget* textBox, int length)
{
    auto* line = qobject_cast<QLineEdit*>(textBox);
    if (!line)
        return;
    if (FieldLimit* limit = LimitOf(line))
        limit->SetSize(length);
    else
        line->setValidator(new FieldLimit(line, length));
}

int FieldSize(const QWidget* textBox)
{
    const FieldLimit* limit = LimitOf(textBox);
    return limit ? limit->Size() : std::numeric_limits<int>::max();
}

void SelectFieldText(QWidget* textBox)
{
    if (auto* line = qobject_cast<QLineEdit*>(textBox))
        line->selectAll();
    else if (auto* paragraph = qobject_cast<QPlainTextEdit*>(textBox))
        paragraph->selectAll();
}

void KeepToOneLine(QLineEdit* textBox)
{
    QObject::connect(textBox, &QLineEdit::textEdited, textBox, [textBox](const QString& text) {
        static const QRegularExpression AtEitherEnd(R"(\A\R+|\R+\z)");
        static const QRegularExpression LineEnds(R"(\R+)");
        const QString line = QString(text).remove(AtEitherEnd).replace(LineEnds, " ");
        if (line == text)
            return;
        const qsizetype behindCursor = text.size() - textBox->cursorPosition();
        SetFieldText(textBox, line);
        textBox->setCursorPosition(int(std::max<qsizetype>(line.size() - behindCursor, 0)));
    });
}

QVariant FieldContents(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentIndex();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->isChecked();
    return FieldText(control);
}

void SetLocked(QWidget* control, bool locked)
{
    const QVariant before = control->property(LockedProperty);
    if (before == locked)
        return;
    control->setProperty(LockedProperty, locked);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setReadOnly(locked);
    else if (auto* paragraph = qobject_cast<QPlainTextEdit*>(control))
        paragraph->setReadOnly(locked);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && !before.isValid())
        new ComboLock(combo);
}

bool IsLocked(const QWidget* control)
{
    return control->property(LockedProperty).toBool();
}

void SetBackColor(QWidget* control, QColor color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::AlternateBase, color.lighter(106));
    palette.setColor(QPalette::Text, Qt::black);
    if (Is<QComboBox>(control)) {
        palette.setColor(QPalette::Button, color);
        palette.setColor(QPalette::ButtonText, Qt::black);
    }
    control->setPalette(palette);
}

void SetTabStop(QWidget* control, bool isTabStop)
{
    control->setFocusPolicy(isTabStop ? Qt::StrongFocus : Qt::ClickFocus);
}
