#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

// Fontconfig and the desktop libraries keep their caches until the process ends.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libfontconfig\nleak:libglib-2.0\nleak:libgobject-2.0\nleak:libdbus-1\nleak:libpulse\n";
}

namespace {

// The offscreen platform remarks on every window that it has no window manager.
void PrintMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        std::cerr << message.toStdString() << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    // No test may reach the user's own settings or screen.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("PLATTERBOOKS_CONTROL_PASSWORD");

    qInstallMessageHandler(PrintMessage);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
