// What the album and DVD windows make of a time, a price, and a typed or scanned UPC code.
#pragma once

#include "platform/data/Value.h"

#include <optional>

// What the two parts of a typed time stand for; the value is the largest first part.
enum class TimeUnits : int { HoursAndMinutes = 23, MinutesAndSeconds = 59 };

// The time in its smaller unit. Takes 3, 3:, :45, 3:45, and drops a third part.
std::optional<int> ParseTime(const QString& text, TimeUnits units);

// Two digits, a colon and two digits; empty when the text is no time.
QString ValidateTime(const QString& text, TimeUnits units);

// A stored price as its box shows it; empty for Null.
QString PriceText(const Value& price);

// The length of what the bar-code scanner types.
inline constexpr int ScanTextLength = 48;
inline constexpr int UPCLength = 12;

// A scanner's text becomes its bar code, and a 13-digit code loses a 0 in second place.
QString TidyUPCCode(const QString& text);
