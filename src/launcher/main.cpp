#include "common/BuildSettings.h"
#include "launcher/Launcher.h"
#include "platform/system/Host.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    try {
        const ProgramFacts facts = InitAppInfo(QCoreApplication::applicationFilePath(), "Tarnbrook");
        SystemClock clock;
        DesktopShell shell({ControlPasswordSetting});
        const Registry registry;
        ProgramLog log(LauncherLogOptions(facts), clock);

        const LaunchResult result = Launcher(facts.ProgramFolder, shell, registry, log)
                                        .Run(QCoreApplication::arguments().mid(1).join(' '));
        clock.Pause(std::chrono::milliseconds(100));
        return int(result);
    } catch (const std::exception& failure) {
        std::cerr << "Tarnbrook: " << failure.what() << '\n';
        return int(LaunchResult::Failed);
    }
}
