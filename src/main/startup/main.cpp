#include "common/BuildSettings.h"
#include "main/startup/Startup.h"
#include "platform/ui/DesktopHost.h"

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QApplication::setDesktopFileName(ProductName);
    DesktopHost desktop({ControlPasswordSetting});

    Startup startup(desktop.Get());
    startup.Main(QApplication::applicationFilePath());
    return desktop.RunToEnd();
}
