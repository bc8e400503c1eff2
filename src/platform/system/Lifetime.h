// How a run ends. Ending unwinds the stack Guard by Guard, so destructors run, open transactions
// roll back, and no exception reaches the event loop. The files are closed after the last Guard.
#pragma once

#include "platform/system/Error.h"

#include <QObject>

#include <functional>

class Lifetime : public QObject {
    Q_OBJECT

public:
    // Tells the user of an unexpected error, under the message title of the window that met it.
    using FatalReport = std::function<void(const Error& error, const QString& title)>;
    void SetFatalReport(FatalReport report) { m_report = std::move(report); }

    // Wraps every entry point. An error that escapes `work` is reported and ends the run with a
    // failure. Once the run has ended, `work` is not started. `title` is read when the error occurs.
    void Guard(const QString& procedure, const QString& title, const std::function<void()>& work);

    // Only inside a Guard.
    [[noreturn]] void End(int exitCode = EXIT_SUCCESS);
    // After a wait in which other handlers ran: unwinds when one of them ended the run.
    void UnwindIfEnded() const;

    // A Yes to ending the run, as a logout asks for, was for the windows as they were: the next command
    // that the user gives takes it back.
    void AgreeToEnd(bool isAgreed) { m_isEndAgreed = isAgreed; }
    bool IsEndAgreed() const { return m_isEndAgreed; }

    bool HasEnded() const { return m_ended; }
    int ExitCode() const { return m_exitCode; }

    // Closes the databases and the log ahead of the end, for a program that is started to use them.
    // Not inside a transaction.
    void CloseAllFiles() { emit ClosingFiles(); }

    // While set, an error ends the run with one line on standard error instead of the report.
    bool StartupError = false;

signals:
    void ClosingFiles();
    void Ended(int exitCode);

private:
    void Fail(Error error, const QString& procedure, const QString& title);

    FatalReport m_report;
    int m_guards = 0; // under way, one inside the other
    bool m_ended = false;
    bool m_endAnnounced = false;
    bool m_isEndAgreed = false;
    int m_exitCode = EXIT_SUCCESS;
};
