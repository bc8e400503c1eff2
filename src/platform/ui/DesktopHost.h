// The real machine, as a windowed program's main function hands it down.
#pragma once

#include "platform/system/Host.h"
#include "platform/ui/DesktopDialogs.h"
#include "platform/ui/StrayKeys.h"

#include <QApplication>

class DesktopHost {
public:
    // `secrets` names the settings of the environment that only the product's own programs are handed.
    explicit DesktopHost(const QStringList& secrets) : m_shell(secrets)
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(&m_lifetime, &Lifetime::Ended, &QApplication::exit);
    }

    const Host& Get() const { return m_host; }

    // Delivers events until the run has ended, and returns its exit code.
    int RunToEnd() const
    {
        if (!m_lifetime.HasEnded())
            QApplication::exec();
        return m_lifetime.ExitCode();
    }

private:
    StrayKeys m_strayKeys;
    SystemClock m_clock;
    DesktopDialogs m_dialogs;
    DesktopShell m_shell;
    Registry m_registry;
    Lifetime m_lifetime;
    const Host m_host{m_clock, m_dialogs, m_shell, m_registry, m_lifetime};
};
