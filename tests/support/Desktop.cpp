#include "support/Desktop.h"

#include <QTest>

namespace {

constexpr int TimeoutMs = 60'000;

} // namespace

bool Eventually(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(TimeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

DesktopTest::DesktopTest()
{
    for (const QString& name : QStringList{"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                           "XDG_CURRENT_DESKTOP", "WAYLAND_DISPLAY", "SESSION_MANAGER"})
        environment.remove(name);
    environment.insert("HOME", temporary.filePath("home"));
    environment.insert("TMPDIR", tempFolder);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0:exitcode=99"); // the desktop's libraries leak

    QProcess& server =
        Start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp", "-noreset"});
    EXPECT_TRUE(Eventually([&] { return server.canReadLine(); })) << "Xvfb did not start";
    environment.insert("DISPLAY", ':' + QString::fromLatin1(server.readLine().trimmed()));
    QProcess& manager = Start("openbox", {"--startup", "echo ready"});
    EXPECT_TRUE(Eventually([&] { return manager.readAll().contains("ready"); })) << "openbox did not start";
}

DesktopTest::~DesktopTest()
{
    for (; !m_processes.empty(); m_processes.pop_back()) {
        QProcess& process = *m_processes.back();
        process.terminate();
        if (!process.waitForFinished(2000)) {
            process.kill();
            process.waitForFinished();
        }
        if (HasFailure())
            std::cerr << process.readAllStandardError().toStdString();
    }
}

void DesktopTest::Install(const QString& programFolder)
{
    Output(SOURCE_DIR "/scripts/install", {"--from", BUILD_DIR, programFolder});
}

QProcess& DesktopTest::Start(const QString& program, const QStringList& arguments)
{
    QProcess& process = *m_processes.emplace_back(std::make_unique<QProcess>());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted()) << program;
    return process;
}

int DesktopTest::ExitCode(QProcess& process)
{
    const bool ended = Eventually([&] { return process.state() == QProcess::NotRunning; });
    return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString DesktopTest::Output(const QString& program, const QStringList& arguments)
{
    QProcess& process = Start(program, arguments);
    process.waitForFinished(TimeoutMs);
    EXPECT_EQ(ExitCode(process), 0) << program << ' ' << arguments.join(' ');
    return QString::fromUtf8(process.readAllStandardOutput());
}

testing::AssertionResult DesktopTest::InFront(const QString& title)
{
    QString front;
    const bool found = Eventually([&] {
        QProcess query;
        query.setProcessEnvironment(environment);
        query.start("xdotool", {"getactivewindow", "getwindowname"});
        query.waitForFinished();
        front = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        return front == title;
    });
    return testing::AssertionResult(found) << "\"" << front << "\" is in front, not \"" << title << '"';
}

void DesktopTest::Keys(const QString& names)
{
    Output("xdotool", QStringList{"key", "--delay", "20"} + names.split(' '));
}

void DesktopTest::TypeText(const QString& text)
{
    Output("xdotool", {"type", "--delay", "2", "--", QString(text).replace('\n', '\r')});
}

testing::AssertionResult DesktopTest::Logs(const QString& logFile, const QString& text, int times)
{
    QString log;
    const bool found = Eventually([&] {
        QFile file(logFile);
        log = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        return log.count(text) >= times;
    });
    return testing::AssertionResult(found) << "looking for \"" << text << "\" in:\n" << log;
}
