// The plain-text log of one run. It is opened by the first entry and never fails its caller.
#pragma once

#include "common/ProgramFacts.h"

#include <QFile>

class Clock;

// Where the three programs' logs differ.
struct LogOptions {
    QString Path;
    QString Header;
    // Where the previous run's log is kept when it records an unexpected error. Empty: it is not examined.
    QString ErrorLogPath;
    // Whether the summary also notes a previous log that is simply missing.
    bool NotesMissingLog = false;
    bool ShowsElapsedTime = true;
};

// "Program: name; Version: version; Date: date", with which every header begins.
QString LogHeader(const ProgramFacts& facts, const QString& version);

// The main program's options: both logs lie in the program folder.
LogOptions StandardLogOptions(const ProgramFacts& facts);

class ProgramLog {
public:
    ProgramLog(LogOptions options, const Clock& clock) : m_options(std::move(options)), m_clock(clock) {}

    // The entry is in the file when the call returns.
    void WriteLog(const QString& text);
    // A later entry opens the log again and is appended.
    void Close() { m_file.close(); }

    const QString& Path() const { return m_options.Path; }

private:
    bool Open();
    QString TestForTermination() const;
    void Print(const QString& line);

    LogOptions m_options;
    const Clock& m_clock;
    QFile m_file;
    QDateTime m_lastLogTime; // invalid until the first entry
};
