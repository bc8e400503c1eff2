// Numbers and prices as they are typed and shown.
#pragma once

#include <QString>

#include <optional>

// The whole number that the text begins with, blanks aside; 0 when there is none.
int LeadingNumber(const QString& text);

// A count from 0 to 32,767 and nothing else.
std::optional<int> ParseCount(const QString& text);

// With thousands separators: 1,204.
QString FormatCount(qint64 number);

// With a leading blank in place of a plus sign, the way messages and logs write numbers.
QString Str(qint64 number);

// The digits and points of the text.
QString ExtractNumber(const QString& text);

// In cents. Takes 12.5, $1,234.50, -3 and ($3.00), up to what the catalogue's price columns hold:
// 999,999,999,999.99 either side of zero, once rounded to the cent.
std::optional<qint64> ParsePrice(const QString& text);

// $1,234.50, or ($3.00) below zero.
QString FormatPrice(qint64 cents);
