#include "platform/system/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <thread>

QDateTime SystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::Pause(std::chrono::milliseconds length)
{
    // An event loop would spin on the input that it holds back, hence the short sleeps.
    constexpr std::chrono::milliseconds Slice(5);
    const QDeadlineTimer deadline(length);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (!deadline.hasExpired()) {
        std::this_thread::sleep_for(Slice);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
