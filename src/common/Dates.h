// Dates, times of day and lengths of time as they are typed and shown.
#pragma once

#include <QDate>
#include <QStringList>

// "January" to "December".
const QStringList& MonthNames();

// Takes 3/7/2004, 3-7-04, 2004-03-07, March 7, 2004, 7 Mar 2004, 3/2004 (the first of the month) and
// 3/7 (in the year of `today`). Invalid for anything else.
QDate ParseDate(const QString& text, QDate today);

// MM/DD/YYYY; empty for an invalid date.
QString FormatDate(QDate date);

// A typed date in its standard form; empty when the text is no date.
QString FormatDateField(const QString& text, QDate today);

// As in 2:05:09 PM.
QString FormatLongTime(QTime time);

// What a length of zero or less reads as: nothing, or "0:00".
enum class ShowZero : bool { No, Yes };
// Whether a length below one hour begins with "0:".
enum class ShowZeroHours : bool { No, Yes };

// 02:05, or 1:02:05 from one hour up.
QString FormatSeconds(qint64 seconds, ShowZero showZero = ShowZero::No);
QString FormatTime(qint64 seconds, ShowZero showZero, ShowZeroHours showZeroHours);
