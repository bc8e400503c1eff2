// The two ways in which a run ends against its will.
#pragma once

#include "common/ProgramLog.h"
#include "platform/system/Host.h"

// The two lines with which every program's report begins: the procedure, the number and the text.
QString DescribeUnexpectedError(const Error& error);

// The main program's fatal-error report, for Lifetime::SetFatalReport: tells the user, writes the
// log, closes all files and offers the log.
void UnexpectedError(const Host& host, const ProgramFacts& facts, ProgramLog& log, const Error& error,
                     const QString& title);

// Ends the run because the user declined a choice that it cannot do without.
[[noreturn]] void TerminatedByUser(const Host& host, const QString& title);
