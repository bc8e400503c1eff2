// The time of day, and the pauses that keep a message readable.
#pragma once

#include <QDateTime>

#include <chrono>

class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime Now() const = 0;
    QDate Today() const { return Now().date(); }

    // Lets painting and timers run for that long. Keys and clicks wait until the command has ended.
    virtual void Pause(std::chrono::milliseconds length) = 0;
    void DoEvents() { Pause({}); }
};

class SystemClock : public Clock {
public:
    QDateTime Now() const override;
    void Pause(std::chrono::milliseconds length) override;
};
