#include "main/reports/designs/OutputFormats.h"

#include "common/Dates.h"
#include "common/Numbers.h"

QString AsCount(const Value& value)
{
    return FormatCount(value.Int());
}

QString AsPrice(const Value& value)
{
    const qint64 cents = value.Cents();
    return cents < 0 ? '-' + FormatPrice(-cents) : FormatPrice(cents);
}

QString AsDate(const Value& value)
{
    return FormatDate(value.Date());
}

QString AsClockTime(const Value& value)
{
    return value.Time().toString("HH:mm");
}

QString AsTrackNumber(const Value& value)
{
    return value.Text() + ". ";
}

QString TrackLength(int seconds)
{
    const auto [minutes, rest] = std::div(seconds, 60);
    return QString::number(minutes) + ':' + QString::number(rest).rightJustified(2, '0');
}

QString WithColon(const QString& first, const QString& second)
{
    return first.isEmpty() || second.isEmpty() ? first + second : first + ": " + second;
}
