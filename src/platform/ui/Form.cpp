#include "platform/ui/Form.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

namespace {

// The first enabled menu that the key opens; null when there is none.
QAction* MenuFor(const QMenuBar& bar, const QKeySequence& key)
{
    const auto menus = bar.actions();
    const auto found = std::ranges::find_if(menus, [&](const QAction* menu) {
        return menu->isVisible() && menu->isEnabled() && QKeySequence::mnemonic(menu->text()) == key;
    });
    return found == menus.end() ? nullptr : *found;
}

// Two menus may share a letter, as File and Find do. Qt would take them in turns, which nobody can
// type blindly; this always opens the first.
class FirstMenuWins : public QObject {
public:
    explicit FirstMenuWins(QMenuBar* bar) : QObject(bar), m_bar(bar) { bar->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        const auto& shortcut = *static_cast<QShortcutEvent*>(event);
        QAction* menu = shortcut.isAmbiguous() ? MenuFor(*m_bar, shortcut.key()) : nullptr;
        if (menu)
            m_bar->setActiveAction(menu);
        return menu;
    }

private:
    QMenuBar* m_bar;
};

// Qt matches an access key against the keyboard as it is when Qt gets to the key. Keys that have waited
// for a command are read in one go, so the keyboard may already hold a later key's AltGr; Qt then finds
// no match and passes the key on as typed. Here such a key is matched again, before a box can take it
// for a letter.
class AccessKeys : public QObject {
public:
    explicit AccessKeys(QMainWindow* window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        const bool isAccessKey =
            key.modifiers() == Qt::AltModifier && key.key() >= Qt::Key_0 && key.key() <= Qt::Key_Z;
        return isAccessKey && Use(QKeySequence(key.keyCombination()));
    }

private:
    // Does what the key would have done. False when no menu, tab, button or label of the window has it.
    bool Use(const QKeySequence& key) const
    {
        if (auto* bar = qobject_cast<QMenuBar*>(m_window->menuWidget())) {
            if (QAction* menu = MenuFor(*bar, key)) {
                bar->setActiveAction(menu);
                return true;
            }
        }
        for (QTabBar* tabs : m_window->findChildren<QTabBar*>()) {
            for (int index = 0; IsUsable(*tabs) && index < tabs->count(); ++index) {
                if (tabs->isTabEnabled(index) && QKeySequence::mnemonic(tabs->tabText(index)) == key) {
                    tabs->setCurrentIndex(index);
                    return true;
                }
            }
        }
        for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
            if (IsUsable(*button) && QKeySequence::mnemonic(button->text()) == key) {
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
                return true;
            }
        }
        for (const QLabel* label : m_window->findChildren<QLabel*>()) {
            if (IsUsable(*label) && label->buddy() && QKeySequence::mnemonic(label->text()) == key) {
                label->buddy()->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
        return false;
    }

    // The windows that this one owns are its children too, and keep their keys to themselves.
    bool IsUsable(const QWidget& control) const
    {
        return control.isVisible() && control.isEnabled() && control.window() == m_window;
    }

    QMainWindow* m_window;
};

// Qt looks at the keys and clicks that a pause has held back only when something else wakes it.
void ReleaseHeldInput()
{
    QAbstractEventDispatcher::instance()->wakeUp();
}

} // namespace

Form::Form(const Host& host, Form* owner)
    : QMainWindow(owner), m_host(host), m_owner(owner), m_msgTitle(owner ? owner->MsgTitle() : QString())
{
    setContextMenuPolicy(Qt::NoContextMenu); // Qt's own would let the user hide the toolbar
    connect(&host.Lifetime, &Lifetime::Ended, this, &Form::Unload);
    connect(qApp, &QApplication::focusChanged, this, &Form::Settle, Qt::QueuedConnection);
}

bool Form::Show()
{
    if (!Load())
        return false;
    m_unloaded = false;
    show();
    raise();
    activateWindow();
    TakeFront();
    return true;
}

void Form::ShowModal()
{
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    Show();
    Wait();
    if (m_owner && m_owner->isVisible()) {
        m_owner->activateWindow();
        m_owner->TakeFront();
    }
}

void Form::ShowInPlaceOfOwner()
{
    setParent(nullptr, Qt::Window); // so that the task bar lists it while its owner is hidden
    if (!Load())
        return;
    const QByteArray geometry = m_owner->saveGeometry();
    m_owner->hide();
    Show();
    Wait();
    m_owner->restoreGeometry(geometry);
    m_owner->Show();
}

void Form::Unload()
{
    m_unloaded = true;
    hide();
    emit Unloaded();
}

bool Form::Load()
{
    if (std::exchange(m_loaded, true))
        return true;
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true); // Enter presses the button that has the focus
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
        new FirstMenuWins(bar);
    new AccessKeys(this);
    const BusyPointer busy;
    const bool loaded = Guard("Form_Load", [this] { Form_Load(); });
    Settle();
    m_host.Lifetime.UnwindIfEnded();
    if (!loaded)
        Unload();
    return !m_unloaded;
}

void Form::Wait()
{
    // Keys typed ahead go to the window that has the keyboard, so they are held until this one has it.
    constexpr int Attempts = 50;
    for (int attempt = 0; attempt < Attempts && !m_unloaded && !isActiveWindow(); ++attempt)
        m_host.Clock.Pause(std::chrono::milliseconds(10));
    if (!m_unloaded) {
        const NormalPointer pointer;
        QEventLoop loop;
        connect(this, &Form::Unloaded, &loop, &QEventLoop::quit);
        m_isWaitedFor = true;
        ReleaseHeldInput();
        loop.exec();
        m_isWaitedFor = false;
    }
    m_host.Lifetime.UnwindIfEnded();
}

QPointer<Form>& Form::Front()
{
    return m_owner ? m_owner->Front() : m_front;
}

void Form::TakeFront()
{
    if (std::exchange(Front(), this) != this)
        Run("Form_Activate", [this] { Form_Activate(); });
    m_host.Lifetime.UnwindIfEnded();
}

void Form::Run(const QString& procedure, const Handler& handler)
{
    Guard(procedure, handler);
    Settle();
}

void Form::RunUserCommand(const QString& procedure, const Handler& handler)
{
    m_host.Lifetime.AgreeToEnd(false);
    Run(procedure, handler);
}

void Form::Post(const QString& procedure, const Handler& handler)
{
    m_posted.emplace_back(procedure, handler);
    Settle();
}

bool Form::Guard(const QString& procedure, const Handler& handler)
{
    bool isOvercome = false;
    ++m_running;
    m_host.Lifetime.Guard(objectName() + ':' + procedure, m_msgTitle, [&] {
        try {
            handler();
        } catch (const Error& error) {
            if (!Overcome(error))
                throw;
            isOvercome = true;
        }
    });
    --m_running;
    ReleaseHeldInput();
    return !isOvercome;
}

// Catches up on what had to wait for the running command.
void Form::Settle()
{
    if (m_running > 0)
        return;
    SettleFocus();
    while (!m_posted.isEmpty()) {
        const auto [procedure, handler] = m_posted.takeFirst();
        Guard(procedure, handler);
        SettleFocus();
    }
}

QWidget* Form::FocusedControl() const
{
    QWidget* control = focusWidget();
    if (qobject_cast<QMenuBar*>(control))
        return m_focused;
    return control && control->isVisible() ? control : nullptr;
}

// One event at a time, since each handler may move the focus again.
void Form::SettleFocus()
{
    while (isVisible() && FocusedControl() != m_focused) {
        const bool isLeaving = m_focused;
        const QWidget* control = isLeaving ? m_focused.get() : FocusedControl();
        m_focused = isLeaving ? nullptr : FocusedControl();
        const ControlEvents events = m_events.value(control);
        if (isLeaving && events.LostFocus)
            Guard(control->objectName() + "_LostFocus", events.LostFocus);
        else if (!isLeaving && events.GotFocus)
            Guard(control->objectName() + "_GotFocus", events.GotFocus);
    }
}

void Form::RestoreFocus()
{
    if (m_focused)
        m_focused->setFocus();
}

void Form::SendBackTo(QWidget* control)
{
    m_focused = nullptr;
    control->setFocus();
}

void Form::RunLostFocus(const QWidget* control)
{
    if (const Handler handler = m_events.value(control).LostFocus)
        handler();
}

void Form::OnClick(QAction* action, Handler handler)
{
    connect(action, &QAction::triggered, this,
            [this, action, handler = std::move(handler)] { Click(*action, handler); });
}

void Form::OnClick(QAbstractButton* button, Handler handler)
{
    connect(button, &QAbstractButton::clicked, this,
            [this, button, handler = std::move(handler)] { Click(*button, handler); });
}

void Form::Click(const QObject& source, const Handler& handler)
{
    Settle();
    if (isVisible())
        RunUserCommand(source.objectName() + "_Click", handler);
}

void Form::OnGotFocus(QWidget* control, Handler handler)
{
    m_events[control].GotFocus = std::move(handler);
}

void Form::OnLostFocus(QWidget* control, Handler handler)
{
    m_events[control].LostFocus = std::move(handler);
}

void Form::OnKeyPress(QWidget* control, std::function<bool(const QKeyEvent&)> handler)
{
    m_events[control].KeyPress = std::move(handler);
    control->installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_events.value(watched).KeyPress)
        return QMainWindow::eventFilter(watched, event);

    // A key can follow a click so closely that the click's focus events are still to come.
    const QWidget* clicked = FocusedControl();
    Settle();
    if (QWidget* now = FocusedControl(); now && now != clicked) {
        QCoreApplication::sendEvent(now, event);
        return true;
    }
    bool used = true;
    const auto& key = *static_cast<QKeyEvent*>(event);
    RunUserCommand(watched->objectName() + "_KeyPress",
                   [&] { used = m_events.value(watched).KeyPress(key) || MoveByTab(key); });
    return used;
}

// Qt would move the focus outside any command, and the next key could arrive before the focus events have
// sent it on.
bool Form::MoveByTab(const QKeyEvent& key)
{
    const bool isTab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    return isTab && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
           focusNextPrevChild(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
}

bool Form::event(QEvent* event)
{
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && m_loaded && m_running == 0 && isVisible())
        Run("Form_Activate", [this] { TakeFront(); });
    return result;
}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_running == 0)
        RunUserCommand("Form_QueryUnload", [this] { Form_QueryUnload(); });
    event->setAccepted(m_unloaded);
}

QAction* Form::MenuItem(const QString& name) const
{
    if (auto* item = findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
        return item;
    const auto* bar = menuWidget();
    const auto* menu = bar ? bar->findChild<QMenu*>(name) : nullptr;
    return menu ? menu->menuAction() : nullptr;
}

Answer Form::MsgBox(const QString& text, Box style)
{
    m_host.Lifetime.UnwindIfEnded();
    const Answer answer = m_host.Dialogs.MsgBox(text, style, m_msgTitle);
    m_host.Lifetime.UnwindIfEnded();
    return answer;
}

void Form::CenterForm()
{
    const QSize wanted = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    resize(wanted.expandedTo(minimumSizeHint()));
    const QRect area = (m_owner ? m_owner : this)->screen()->availableGeometry();
    const QPoint corner = area.center() - rect().center();
    move(std::max(corner.x(), area.left()), std::max(corner.y(), area.top()));
}

BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QGuiApplication::restoreOverrideCursor();
}

NormalPointer::NormalPointer()
{
    for (; QGuiApplication::overrideCursor(); ++m_lifted)
        QGuiApplication::restoreOverrideCursor();
}

NormalPointer::~NormalPointer()
{
    for (; m_lifted > 0; --m_lifted)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
