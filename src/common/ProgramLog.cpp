#include "common/ProgramLog.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "platform/system/Clock.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace {

constexpr int TimeColumn = 50;

QString ElapsedTime(const QDateTime& start, const QDateTime& now)
{
    const qint64 seconds = std::max<qint64>(now.toSecsSinceEpoch() - start.toSecsSinceEpoch(), 0);
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

bool RecordsUnexpectedError(QFile& log)
{
    while (!log.atEnd()) {
        if (log.readLine().toUpper().startsWith("UNEXPECTED ERROR IN "))
            return true;
    }
    return false;
}

} // namespace

QString LogHeader(const ProgramFacts& facts, const QString& version)
{
    return "Program: " + facts.ProgramName + "; Version: " + version +
           "; Date: " + FormatDate(facts.ProgramDate.date());
}

LogOptions StandardLogOptions(const ProgramFacts& facts)
{
    const QString stem = facts.ProgramFolder + facts.ProgramName;
    return {.Path = stem + ".log",
            .Header = LogHeader(facts, facts.ProgramVersion.Text()) +
                      "; Time: " + FormatLongTime(facts.ProgramDate.time()),
            .ErrorLogPath = stem + "Error.log"};
}

void ProgramLog::WriteLog(const QString& text)
{
    if (!m_file.isOpen() && !Open())
        return;
    const QDateTime now = m_clock.Now();
    QString entry = text + ": ";
    entry = entry.leftJustified(entry.lastIndexOf('\n') + TimeColumn) + FormatLongTime(now.time());
    if (!m_lastLogTime.isValid())
        Print("Log started: " + FormatDate(now.date()));
    else if (m_options.ShowsElapsedTime)
        entry += " Elapsed: " + ElapsedTime(m_lastLogTime, now);
    Print(entry);
    m_lastLogTime = now;
}

bool ProgramLog::Open()
{
    const bool isFirst = !m_lastLogTime.isValid();
    const QString summary = isFirst ? TestForTermination() : QString();

    // A log may lie in a folder that everyone can write to. Each run makes a new file, and no link
    // that someone has put in its place is ever written through.
    if (isFirst)
        QFile::remove(m_options.Path);
    const auto mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    if (!OpenRefusingLinks(m_file, m_options.Path, isFirst ? mode | QIODevice::NewOnly : mode))
        return false;

    if (isFirst)
        Print(m_options.Header);
    if (!summary.isEmpty())
        Print(summary);
    return true;
}

// Keeps the previous run's log when it records an unexpected error, and returns a summary of that.
QString ProgramLog::TestForTermination() const
{
    if (m_options.ErrorLogPath.isEmpty())
        return {};
    const QString summary = "Examining Error File: '" + m_options.Path + "'\n";

    QFile previous(m_options.Path);
    if (!OpenRefusingLinks(previous, m_options.Path, QIODevice::ReadOnly)) {
        if (!previous.exists() && !m_options.NotesMissingLog)
            return summary;
        const ErrorNumber number = previous.exists() ? ErrorNumber::PathAccess : ErrorNumber::FileNotFound;
        return summary + "TestForTermination Error Detected: " + Str(int(number)) + '\n';
    }
    if (!RecordsUnexpectedError(previous))
        return summary + "No Errors Found in Error Log.\n";

    try {
        // What was read is kept, whatever has been put at the log's name since.
        QFile::remove(m_options.ErrorLogPath);
        previous.seek(0);
        ReplaceFile(m_options.ErrorLogPath, previous.readAll());
    } catch (const Error&) {
        // This run matters more than the record of the last one.
    }
    return summary + "Errors Found in Error Log \nCopying '" + m_options.Path + "' to '" +
           m_options.ErrorLogPath + "'\n";
}

void ProgramLog::Print(const QString& line)
{
    m_file.write(QString(line + '\n').replace("\r\n", "\n").replace("\n", "\r\n").toUtf8());
}
