// The periods that the report menu proposes, and how it keeps the two calendars in their shape.
#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// Which calendars a report shows.
enum class DateFlags { None = 0, Start = 1, End = 2, Both = 3 };

// A range code is one of these, plus 0 for the present period, 1 for the previous or 2 for the next.
enum class DateBand { None = -1, Day = 0, Week = 10, Month = 20, Year = 30, FiscalYear = 40, AllDates = 90 };

struct RangeRule {
    int RangeCode = 0;
    DateFlags Flags = DateFlags::None;
};

struct ReportPeriod {
    QDate Start;
    QDate End;

    bool operator==(const ReportPeriod&) const = default;
};

struct CalendarCaptions {
    QString Start;
    QString End;
};

// The first day of the fiscal year that holds a date.
using FiscalYearStart = std::function<QDate(QDate)>;

ReportPeriod AllDates(QDate today);

// Nothing for a code that names no period.
std::optional<ReportPeriod> ProposedPeriod(int rangeCode, QDate today,
                                           const FiscalYearStart& fiscalYearStart);

// What becomes of the dates that the user has chosen.
ReportPeriod ShapedPeriod(RangeRule rule, ReportPeriod chosen, QDate today,
                          const FiscalYearStart& fiscalYearStart);

// For a rule with at least one calendar.
CalendarCaptions CaptionsOf(RangeRule rule);
