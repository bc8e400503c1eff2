#include "platform/system/Lifetime.h"

#include <iostream>

namespace {

// Deliberately no std::exception: nothing but a Guard may catch it.
struct Unwind {};

} // namespace

void Lifetime::Guard(const QString& procedure, const QString& title, const std::function<void()>& work)
{
    if (m_ended)
        return;
    try {
        work();
    } catch (const Unwind&) {
        return;
    } catch (const Error& error) {
        Fail(error, procedure, title);
    } catch (const std::exception& exception) {
        Fail(Error(ErrorNumber::Internal, QString::fromLocal8Bit(exception.what())), procedure, title);
    }
}

void Lifetime::End(int exitCode)
{
    if (!m_ended)
        Finish(exitCode);
    throw Unwind();
}

void Lifetime::UnwindIfEnded() const
{
    if (m_ended)
        throw Unwind();
}

void Lifetime::Fail(Error error, const QString& procedure, const QString& title)
{
    if (m_ended)
        return;
    m_ended = true; // no handler runs behind the report
    error.PassThrough(procedure);
    if (m_report && !StartupError)
        m_report(error, title);
    else
        std::cerr << error.Procedure().toStdString() << ": " << error.Text().simplified().toStdString()
                  << '\n';
    Finish(EXIT_FAILURE);
}

void Lifetime::Finish(int exitCode)
{
    m_ended = true;
    m_exitCode = exitCode;
    CloseAllFiles();
    emit Ended(exitCode);
}
