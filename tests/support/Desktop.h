// Whole programs as real processes, on an X server and with a home folder of the test's own.
#pragma once

#include "support/TestHost.h"

#include <QProcess>

// Polls until the condition holds; false after a minute.
bool Eventually(const std::function<bool()>& condition);

class DesktopTest : public HostTest {
protected:
    DesktopTest();
    ~DesktopTest() override;

    // Runs scripts/install on this build.
    void Install(const QString& programFolder);

    // The process is killed at the end of the test if it is still running.
    QProcess& Start(const QString& program, const QStringList& arguments = {});
    // Waits for the end; -1 for a process that crashed or goes on running.
    static int ExitCode(QProcess& process);
    // Runs a program to its end, which must be a success, and returns its output.
    QString Output(const QString& program, const QStringList& arguments);

    // Waits until a window with exactly that title has the keyboard.
    testing::AssertionResult InFront(const QString& title);
    // X key names, such as "Return" or "alt+f", separated by blanks. Neither call waits for the program.
    void Keys(const QString& names);
    // "\n" is Enter.
    void TypeText(const QString& text);
    // Waits until the file holds the text at least that often.
    static testing::AssertionResult Logs(const QString& logFile, const QString& text, int times = 1);

    // What the started programs get. Their registry is `desktopRegistry`, their temporary folder
    // `tempFolder`.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString tempFolder = MakeFolder("tmp");
    Registry desktopRegistry{MakeFolder("home/.config/Platterbooks")};

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
