#include "platform/system/Lifetime.h"

#include <iostream>
#include <utility>

namespace {

// Deliberately no std::exception: nothing but a Guard may catch it.
struct Unwind {};

} // namespace

void Lifetime::Guard(const QString& procedure, const QString& title, const std::function<void()>& work)
{
    if (m_ended)
        return;
    ++m_guards;
    try {
        work();
    } catch (const Unwind&) {
        // End has been called.
    } catch (const Error& error) {
        Fail(error, procedure, title);
    } catch (const std::exception& exception) {
        Fail(Error(ErrorNumber::Internal, QString::fromLocal8Bit(exception.what())), procedure, title);
    }
    --m_guards;
    // The announcement ends the waits in which the outer Guards stand.
    if (m_ended && !std::exchange(m_endAnnounced, true))
        emit Ended(m_exitCode);
    if (m_ended && m_guards == 0)
        CloseAllFiles();
}

void Lifetime::End(int exitCode)
{
    if (!std::exchange(m_ended, true))
        m_exitCode = exitCode;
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
    m_exitCode = EXIT_FAILURE;
    error.PassThrough(procedure);
    if (m_report && !StartupError)
        m_report(error, title);
    else
        std::cerr << error.Procedure().toStdString() << ": " << error.Text().simplified().toStdString()
                  << '\n';
}
