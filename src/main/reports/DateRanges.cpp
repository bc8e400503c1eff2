#include "main/reports/DateRanges.h"

#include <array>

namespace {

constexpr int BandWidth = 10;
constexpr int DaysInWeek = 7;

DateBand BandOf(int rangeCode)
{
    if (rangeCode == int(DateBand::AllDates))
        return DateBand::AllDates;
    if (rangeCode < 0 || rangeCode >= int(DateBand::FiscalYear) + BandWidth)
        return DateBand::None;
    return DateBand(rangeCode - rangeCode % BandWidth);
}

ReportPeriod MonthOf(QDate day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

ReportPeriod YearFrom(QDate first)
{
    return {first, first.addYears(1).addDays(-1)};
}

ReportPeriod YearOf(QDate day)
{
    return YearFrom({day.year(), 1, 1});
}

// This week runs from Monday to Sunday; the other two from today's weekday to the same a week later.
ReportPeriod Week(QDate today, int weeksAhead)
{
    if (weeksAhead == 0) {
        const QDate monday = today.addDays(Qt::Monday - today.dayOfWeek());
        return {monday, monday.addDays(DaysInWeek - 1)};
    }
    const QDate first = today.addDays(weeksAhead * DaysInWeek);
    return {first, first.addDays(DaysInWeek)};
}

QString UnitWord(DateBand band)
{
    switch (band) {
    case DateBand::Day:
        return "Date";
    case DateBand::Week:
        return "Week";
    case DateBand::Month:
        return "Month";
    case DateBand::Year:
        return "Year";
    case DateBand::FiscalYear:
        return "Fiscal Year";
    default:
        return {};
    }
}

} // namespace

ReportPeriod AllDates(QDate today)
{
    return {{1900, 1, 1}, today};
}

std::optional<ReportPeriod> ProposedPeriod(int rangeCode, QDate today, const FiscalYearStart& fiscalYearStart)
{
    constexpr std::array PeriodsAhead{0, -1, 1};
    const DateBand band = BandOf(rangeCode);
    const size_t variant = rangeCode % BandWidth;
    if (band == DateBand::None || variant >= PeriodsAhead.size())
        return std::nullopt;

    const int ahead = PeriodsAhead[variant];
    switch (band) {
    case DateBand::Day:
        return ReportPeriod{today.addDays(ahead), today.addDays(ahead)};
    case DateBand::Week:
        return Week(today, ahead);
    case DateBand::Month:
        return MonthOf(today.addMonths(ahead));
    case DateBand::Year:
        return YearOf(today.addYears(ahead));
    case DateBand::FiscalYear:
        return YearFrom(fiscalYearStart(today.addYears(ahead)));
    default:
        return AllDates(today);
    }
}

ReportPeriod ShapedPeriod(RangeRule rule, ReportPeriod chosen, QDate today,
                          const FiscalYearStart& fiscalYearStart)
{
    const DateBand band = BandOf(rule.RangeCode);
    if (rule.Flags == DateFlags::Both && band != DateBand::AllDates)
        return chosen;

    switch (band) {
    case DateBand::Day:
        return {chosen.End, chosen.End};
    case DateBand::Week:
        return {chosen.End.addDays(1 - DaysInWeek), chosen.End};
    case DateBand::Month:
        return MonthOf(chosen.Start);
    case DateBand::Year:
        return YearOf(chosen.End);
    case DateBand::FiscalYear:
        return YearFrom(fiscalYearStart(today));
    case DateBand::AllDates:
        return AllDates(today);
    default:
        return chosen;
    }
}

CalendarCaptions CaptionsOf(RangeRule rule)
{
    if (rule.Flags == DateFlags::Both)
        return {"Begin Report on:", "Report on Records Through:"};
    const QString caption = "Report for " + UnitWord(BandOf(rule.RangeCode)) +
                            (rule.Flags == DateFlags::Start ? QString(" of:") : QString(" ending:"));
    return {caption, caption};
}
