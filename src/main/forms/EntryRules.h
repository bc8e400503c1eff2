// What the album and DVD windows make of a time, a price, and a typed or scanned UPC code.
#pragma once

#include "platform/data/Value.h"

#include <optional>

// What the two parts of a typed time stand for; the value is the largest first part.
enum class TimeUnits : int { HoursAndMinutes = 23, MinutesAndSeconds = 59 };

// The time in its smaller unit. Takes 3, 3:, :45 and 3:45; behind hours and minutes, seconds are dropped.
std::optional<int> ParseTime(const QString& text, TimeUnits units);

// Two digits, a colon and two digits; empty when the text is no time.
QString ValidateTime(const QString& text, TimeUnits units);

// A stored price as its box shows it; empty for Null.
QString PriceText(const Value& price);

inline constexpr int UPCLength = 12;

// Whether the text, but for blanks around it, is as long as what the scanner types.
bool IsScanText(const QString& text);

// A scanner's text becomes its bar code. Any other is trimmed, and a 13-digit code that begins "00"
// becomes the 12-digit one that it stands for.
QString TidyUPCCode(const QString& text);
