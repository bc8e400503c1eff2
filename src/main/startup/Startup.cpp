#include "main/startup/Startup.h"

#include "common/BuildSettings.h"
#include "common/FatalError.h"
#include "main/albums/MainMenu.h"
#include "main/startup/OpenCatalogue.h"
#include "main/startup/SplashScreen.h"
#include "platform/system/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>

namespace {

void BringToFront()
{
    QWidget* front = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<Form*>(window) || !window->isVisible())
            continue;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        if (!front)
            front = window;
    }
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

} // namespace

Startup::Startup(const Host& host) : m_host(host) {}

Startup::~Startup() = default;

void Startup::Main(const QString& programFile)
{
    m_host.Lifetime.Guard("MAIN", m_msgTitle, [&] {
        GatherFacts(programFile);

        const BusyPointer busy;
        SplashScreen splash(*m_context);
        splash.Show();
        splash.WaitUntilPainted();

        m_msgTitle = m_facts.ProgramTitle + " - Initialization";
        splash.SetMsgTitle(m_msgTitle);
        OpenControlDatabase(splash);
        LoadGraphicFiles();
        rtnOpenNetworkDatabase(splash);
        ShowMainMenu();
        connect(qApp, &QGuiApplication::commitDataRequest, this, &Startup::QueryLogout, Qt::DirectConnection);
        qApp->installEventFilter(this);
    });
}

void Startup::GatherFacts(const QString& programFile)
{
    // Without the facts there is neither a log nor a title to report under.
    m_host.Lifetime.StartupError = true;
    m_facts = InProcedure("InitAppInfo", [&] { return InitAppInfo(programFile, ProductName); });
    CheckDuplicateInstance();
    m_host.Lifetime.StartupError = false;

    m_log = std::make_unique<ProgramLog>(StandardLogOptions(m_facts), m_host.Clock);
    m_context = std::make_unique<Context>(Context{m_host, m_facts, *m_log, m_control, m_catalogue});
    m_host.Lifetime.SetFatalReport([this](const Error& error, const QString& title) {
        UnexpectedError(m_host, m_facts, *m_log, error, title);
    });
    connect(&m_host.Lifetime, &Lifetime::ClosingFiles, this, [this] {
        m_catalogue.CloseDatabaseConnection();
        m_control.Close();
        m_log->Close();
    });
}

void Startup::CheckDuplicateInstance()
{
    m_instance = std::make_unique<SingleInstance>(m_facts.ProgramFolder);
    // Lifetime::End does not return, so neither of the last two cases falls into the next.
    switch (m_instance->Claim()) {
    case SingleInstance::Outcome::Claimed:
        break;
    case SingleInstance::Outcome::CopyRunning:
        m_host.Lifetime.End();
    case SingleInstance::Outcome::Busy:
        m_host.Dialogs.MsgBox(m_facts.ProgramName + " cannot start while its folder '" +
                                  m_facts.ProgramFolder +
                                  "' is being updated or installed, or used by another copy of the program.\n"
                                  "Please try again when that has finished.",
                              Box::Exclamation, m_facts.ProgramTitle);
        m_host.Lifetime.End(EXIT_FAILURE);
    }
    connect(m_instance.get(), &SingleInstance::AnotherCopyStarted, this, BringToFront);
}

void Startup::LoadGraphicFiles()
{
    const QDir folder(m_context->Graphics.Folder());
    if (folder.exists())
        return;
    m_log->WriteLog("Graphics Directory Does Not Exist");
    InProcedure("LoadGraphicFiles", [&] {
        if (!folder.mkpath("."))
            throw Error(ErrorNumber::PathAccess, "Could not create '" + folder.path() + "'");
    });
}

void Startup::ShowMainMenu()
{
    // A window whose first load cannot read the catalogue has said why. Built again at once, it would
    // meet the same lock for as long as it lasts, so the user chooses between that and the end.
    m_mainMenu = std::make_unique<MainMenu>(*m_context);
    while (!m_mainMenu->Show()) {
        const QString question = m_facts.ProgramName +
                                 " cannot show its main window until it can read the "
                                 "catalogue.\nRespond 'RETRY' to try again, or 'CANCEL' "
                                 "to exit program";
        if (m_host.Dialogs.MsgBox(question, Box::RetryCancel | Box::Exclamation, m_msgTitle) != Answer::Retry)
            m_host.Lifetime.End(EXIT_FAILURE);
        m_mainMenu = std::make_unique<MainMenu>(*m_context);
    }
    // "Return to Main Menu" unloads the window. A fresh one follows once its handler has returned.
    connect(
        m_mainMenu.get(), &Form::Unloaded, this,
        [this] { m_host.Lifetime.Guard("MainMenu:mnuReturn_Click", m_msgTitle, [this] { ShowMainMenu(); }); },
        Qt::QueuedConnection);
}

// The one moment at which a logout can still be called off. The answer changes nothing yet: the desktop
// may still call the logout off, or have asked only to save the session.
void Startup::QueryLogout(QSessionManager& session)
{
    m_host.Lifetime.AgreeToEnd(false);
    m_host.Lifetime.Guard("QueryLogout", m_msgTitle, [&] {
        if (!session.allowsInteraction())
            return;
        m_host.Lifetime.AgreeToEnd(RecordForm::AbandonAllChanges(*m_context));
        if (!m_host.Lifetime.IsEndAgreed())
            session.cancel();
        session.release();
    });
}

// The desktop ends the session that the user has agreed to leave: the run ends, whatever window or
// command is open.
bool Startup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != qApp || event->type() != QEvent::Quit || !m_host.Lifetime.IsEndAgreed())
        return false;
    m_host.Lifetime.Guard("QueryLogout", m_msgTitle, [this] { m_host.Lifetime.End(); });
    return true;
}
