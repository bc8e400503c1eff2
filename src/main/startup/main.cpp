#include "common/BuildSettings.h"
#include "main/startup/Startup.h"
#include "platform/ui/DesktopDialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QApplication::setDesktopFileName(ProductName);
    QApplication::setQuitOnLastWindowClosed(false);

    SystemClock clock;
    DesktopDialogs dialogs;
    DesktopShell shell;
    Registry registry;
    Lifetime lifetime;
    const Host host{clock, dialogs, shell, registry, lifetime};
    QObject::connect(&lifetime, &Lifetime::Ended, &QApplication::exit);

    Startup startup(host);
    startup.Main(QApplication::applicationFilePath());
    if (!lifetime.HasEnded())
        QApplication::exec();
    return lifetime.ExitCode();
}
