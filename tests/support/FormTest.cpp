#include "support/FormTest.h"

#include "common/FatalError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(std::function<void(Form&)> onShown) : m_onShown(std::move(onShown))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        // A window that only comes back from behind another has been met already.
        if (auto* window = qobject_cast<Form*>(watched); window && !window->IsWaitedFor())
            MeetOnceWaitedFor(window);
        return false;
    }

private:
    // The pauses before the wait deliver timers too.
    void MeetOnceWaitedFor(const QPointer<Form>& window)
    {
        QTimer::singleShot(0, Qt::PreciseTimer, this, [this, window] {
            if (!window || !window->isVisible())
                return;
            if (window->IsWaitedFor())
                m_onShown(*window);
            else
                MeetOnceWaitedFor(window);
        });
    }

    std::function<void(Form&)> m_onShown;
};

// Lets the window catch up on its focus events.
void Settle(Form& window)
{
    window.Run("Test", [] {});
}

} // namespace

FormTest::FormTest() : m_watcher(std::make_unique<ShowWatcher>([this](Form& window) { Meet(window); }))
{
    lifetime.SetFatalReport([this](const Error& error, const QString& title) {
        UnexpectedError(host, facts, log, error, title);
    });
}

FormTest::~FormTest()
{
    for (const auto& [name, use] : std::as_const(m_scripts))
        ADD_FAILURE() << name << " was never shown";
}

void FormTest::Meet(Form& window)
{
    WindowScript use = otherWindows;
    if (!m_scripts.isEmpty() && m_scripts.first().first == window.objectName())
        use = m_scripts.takeFirst().second;
    try {
        if (use)
            use(window);
    } catch (const std::exception& exception) {
        ADD_FAILURE() << exception.what();
    }
    if (window.isVisible()) {
        ADD_FAILURE() << window.objectName() << (use ? " was left open" : " was not expected");
        window.Unload();
    }
}

QString Text(const Form& window, const QString& name)
{
    const QWidget* control = &Find(window, name);
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return FieldText(control);
}

QString Status(const Form& window)
{
    return window.findChild<StatusBar*>("StatusBar1", Qt::FindDirectChildrenOnly)->Text();
}

QString Focused(const Form& window)
{
    return window.focusWidget() ? window.focusWidget()->objectName() : QString();
}

bool IsEnabled(const Form& window, const QString& name)
{
    const auto* action = window.findChild<QAction*>(name);
    return action ? action->isEnabled() : Find(window, name).isEnabled();
}

void Trigger(Form& window, const QString& name)
{
    ASSERT_TRUE(IsEnabled(window, name)) << name;
    if (auto* action = window.findChild<QAction*>(name))
        action->trigger();
    else
        Find<QAbstractButton>(window, name).click();
}

void Focus(Form& window, const QString& name)
{
    Find(window, name).setFocus();
    Settle(window);
}

void Type(Form& window, const QString& keys)
{
    for (const QChar character : keys) {
        ASSERT_TRUE(window.focusWidget()) << "Nothing has the focus";
        const int key = character == '\n'   ? Qt::Key_Return
                        : character == '\t' ? Qt::Key_Tab
                        : character == '\b' ? Qt::Key_Backspace
                                            : Qt::Key(character.toUpper().unicode());
        const auto send = [&](QEvent::Type type) {
            QKeyEvent event(type, key, Qt::NoModifier, character);
            if (QWidget* control = window.focusWidget())
                QCoreApplication::sendEvent(control, &event);
        };
        // A fast typist's next key is down before this one is up. Only a button waits for the release.
        send(QEvent::KeyPress);
        if (character == ' ')
            send(QEvent::KeyRelease);
    }
}

void Enter(Form& window, const QString& name, const QString& keys)
{
    Focus(window, name);
    SelectFieldText(&Find(window, name));
    Type(window, keys.isEmpty() ? QString("\b") : keys);
}

void Paste(Form& window, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(window.focusWidget(), &event);
}

void Choose(Form& window, const QString& name, const QString& item)
{
    auto& combo = Find<QComboBox>(window, name);
    ASSERT_FALSE(IsLocked(&combo)) << name;
    ASSERT_GE(combo.findText(item), 0) << item;
    combo.setCurrentIndex(combo.findText(item));
    emit combo.activated(combo.currentIndex());
}

void Change(Form& window, const QString& name, const QString& value)
{
    if (window.findChild<QComboBox*>(name))
        Choose(window, name, value);
    else if (window.findChild<QCheckBox*>(name))
        Trigger(window, name);
    else
        Enter(window, name, value);
}

void SaveEachAlone(Form& window, const std::function<QStringList()>& read, const QStringList& columns,
                   const QList<FieldEdit>& edits, const Fields& derived)
{
    for (const FieldEdit& edit : edits) {
        SCOPED_TRACE(edit.Field.toStdString());
        QStringList expected = read();
        for (const auto& [column, value] : edit.Stored + derived)
            expected[columns.indexOf(column)] = value.Text();
        Trigger(window, "modify");
        Change(window, edit.Field, edit.Value);
        Trigger(window, "save");
        EXPECT_EQ(read(), expected);
    }
}

QStringList Items(const Form& window, const QString& comboName)
{
    const auto& combo = Find<QComboBox>(window, comboName);
    QStringList items;
    for (int index = 0; index < combo.count(); ++index)
        items << combo.itemText(index);
    return items;
}
