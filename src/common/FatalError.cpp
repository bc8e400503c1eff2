#include "common/FatalError.h"

#include "common/Numbers.h"

QString DescribeUnexpectedError(const Error& error)
{
    return "Unexpected Error in " + error.Procedure() + "\nError: " + Str(int(error.Number())) + ";  " +
           error.Text() + '\n';
}

void UnexpectedError(const Host& host, const ProgramFacts& facts, ProgramLog& log, const Error& error,
                     const QString& title)
{
    const QString text = DescribeUnexpectedError(error) + "Terminating " + facts.ProgramTitle +
                         "\nRecord this error information and contact Tech Support\n\n"
                         "Press 'OK' to display the Error Log before terminating, or "
                         "press 'CANCEL' to terminate the application without viewing the log.";
    // Logged first, so that the entry exists even if the box is never answered.
    log.WriteLog(text);
    const Answer answer =
        host.Dialogs.MsgBox(text, Box::Critical | Box::OkCancel | Box::DefaultSecond, title);
    host.Lifetime.CloseAllFiles();
    if (answer == Answer::Ok) {
        host.Dialogs.MsgBox("Opening Error Log for viewing.\nBe sure to print the log for future reference.",
                            Box::Information, title);
        host.Shell.Open(log.Path());
    }
}

void TerminatedByUser(const Host& host, const QString& title)
{
    host.Lifetime.CloseAllFiles();
    host.Dialogs.Beep();
    host.Dialogs.MsgBox("Program terminated by user", Box::Exclamation, title);
    // What the user declined was a way round a failure.
    host.Lifetime.End(EXIT_FAILURE);
}
