// The base of every window. It turns Qt's events into the few that the programs think in, and runs
// each handler as a guarded command.
//
// - Activate fires when the window is first shown and when the front passes to it from another of
//   the program's windows; not after a message box, nor on return from another application.
// - GotFocus and LostFocus fire when the focus has moved between this window's controls, once the
//   running command is over; not for a menu, a message box, a drop-down or another application.
// - Keys and clicks wait while a command runs, and are delivered after it.
#pragma once

#include "platform/system/Host.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;

class Form : public QMainWindow {
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    // The window starts with its owner's message title.
    explicit Form(const Host& host, Form* owner = nullptr);

    // Each loads the window first, and shows nothing when the window unloads itself while loading.
    // Show says whether the window is shown.
    bool Show();
    // These two return when the window has been unloaded, so it can live on the caller's stack.
    void ShowModal();
    void ShowInPlaceOfOwner();
    void Unload();
    bool IsWaitedFor() const { return m_isWaitedFor; }

    // Runs a handler as a command: an error that escapes it ends the program with the fatal-error
    // report under "window:procedure", unless the window overcomes it. Every signal that leads into the
    // window's code goes through here.
    void Run(const QString& procedure, const Handler& handler);
    // For timers and notifications, which can arrive inside a pause: runs after the current command.
    void Post(const QString& procedure, const Handler& handler);

    // These run their handlers as commands.
    void OnClick(QAction* action, Handler handler);
    void OnClick(QAbstractButton* button, Handler handler);
    void OnGotFocus(QWidget* control, Handler handler);
    void OnLostFocus(QWidget* control, Handler handler);
    // The handler returns whether it has used the key up.
    void OnKeyPress(QWidget* control, std::function<bool(const QKeyEvent&)> handler);

    // Moves the focus on, as Tab does.
    void FocusNext() { focusNextPrevChild(true); }
    // Takes back a move of the focus that the running command does not want; no focus event fires.
    void RestoreFocus();
    // Puts the focus on a field that is to be filled in or corrected; its GotFocus fires afresh. The user has
    // not left the other, so no LostFocus fires.
    void SendBackTo(QWidget* control);
    // Runs the control's LostFocus handler although the focus has not moved.
    void RunLostFocus(const QWidget* control);

    // A menu or menu item by its name; null when the window has none.
    QAction* MenuItem(const QString& name) const;

    void SetMsgTitle(const QString& title) { m_msgTitle = title; }
    const QString& MsgTitle() const { return m_msgTitle; }
    Answer MsgBox(const QString& text, Box style);
    void Beep() { m_host.Dialogs.Beep(); }

    void CenterForm();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // The user wants the window closed. It stays unless this calls Unload.
    virtual void Form_QueryUnload() { Unload(); }
    // An error has stopped a command. True when it is one that the user can put right and has been told
    // of; the command then ends there, and the run goes on. A window that fails to load is unloaded.
    virtual bool Overcome(const Error&) { return false; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

signals:
    void Unloaded();

private:
    struct ControlEvents {
        Handler GotFocus;
        Handler LostFocus;
        std::function<bool(const QKeyEvent&)> KeyPress;
    };

    bool Load();
    void Wait();
    void TakeFront();
    QPointer<Form>& Front();
    // False when the window has overcome an error that stopped the handler.
    bool Guard(const QString& procedure, const Handler& handler);
    void Click(const QObject& source, const Handler& handler);
    // Runs what the user has asked for by a click, a key or closing the window.
    void RunUserCommand(const QString& procedure, const Handler& handler);
    bool MoveByTab(const QKeyEvent& key);
    QWidget* FocusedControl() const;
    void SettleFocus();
    void Settle();

    const Host& m_host;
    Form* m_owner;
    QString m_msgTitle;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_isWaitedFor = false;
    int m_running = 0; // commands under way
    QList<std::pair<QString, Handler>> m_posted;
    QHash<const QObject*, ControlEvents> m_events;
    QPointer<QWidget> m_focused; // the control whose GotFocus fired last
    QPointer<Form> m_front;      // kept by the window that has no owner
};

// Shows the hourglass while it lives; windows and boxes opened meanwhile still get the arrow.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    Q_DISABLE_COPY_MOVE(BusyPointer)
};

// Takes every hourglass away while it lives.
class NormalPointer {
public:
    NormalPointer();
    ~NormalPointer();
    Q_DISABLE_COPY_MOVE(NormalPointer)

private:
    int m_lifted = 0;
};

// Screen sizes are stated in twips.
constexpr int FromTwips(int twips)
{
    return twips / 15;
}
