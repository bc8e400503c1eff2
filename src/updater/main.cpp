#include "common/BuildSettings.h"
#include "platform/ui/DesktopHost.h"
#include "updater/Updater.h"
#include "updater/frmUpdate.h"

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    DesktopHost desktop({ControlPasswordSetting});

    std::optional<Updater> updater;
    std::optional<frmUpdate> window;
    desktop.Get().Lifetime.Guard("Main", UpdaterTitle, [&] {
        updater.emplace(desktop.Get(), InitAppInfo(QApplication::applicationFilePath(), UpdaterTitle));
        window.emplace(*updater).Show();
    });
    return desktop.RunToEnd();
}
