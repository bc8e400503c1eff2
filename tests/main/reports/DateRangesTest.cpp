#include "main/reports/DateRanges.h"

#include "support/Testing.h"

namespace {

QDate FromJuly(QDate day)
{
    return {day.year() - (day.month() < 7), 7, 1};
}

QString Written(const std::optional<ReportPeriod>& period)
{
    return period ? period->Start.toString(Qt::ISODate) + ' ' + period->End.toString(Qt::ISODate)
                  : QString("none");
}

TEST(DateRanges, EachCodeProposesItsPeriod)
{
    const QDate sunday(2024, 3, 31);
    const std::pair<int, QString> cases[] = {
        {0, "2024-03-31 2024-03-31"},
        {1, "2024-03-30 2024-03-30"},
        {2, "2024-04-01 2024-04-01"},
        {10, "2024-03-25 2024-03-31"},
        {11, "2024-03-24 2024-03-31"},
        {12, "2024-04-07 2024-04-14"},
        {20, "2024-03-01 2024-03-31"},
        {21, "2024-02-01 2024-02-29"},
        {22, "2024-04-01 2024-04-30"},
        {30, "2024-01-01 2024-12-31"},
        {31, "2023-01-01 2023-12-31"},
        {32, "2025-01-01 2025-12-31"},
        {40, "2023-07-01 2024-06-30"},
        {41, "2022-07-01 2023-06-30"},
        {42, "2024-07-01 2025-06-30"},
        {90, "1900-01-01 2024-03-31"},
        {5, "none"},
        {50, "none"},
        {91, "none"},
        {-1, "none"},
    };
    for (const auto& [code, period] : cases)
        EXPECT_EQ(Written(ProposedPeriod(code, sunday, FromJuly)), period) << code;
    EXPECT_EQ(Written(ProposedPeriod(10, sunday.addDays(1), FromJuly)), "2024-04-01 2024-04-07");
}

TEST(DateRanges, ChosenDatesAreBroughtBackIntoShape)
{
    const ReportPeriod chosen{{2020, 2, 10}, {2021, 5, 5}};
    const std::pair<RangeRule, QString> cases[] = {
        {{5, DateFlags::End}, "2021-05-05 2021-05-05"},    {{10, DateFlags::Start}, "2021-04-29 2021-05-05"},
        {{29, DateFlags::End}, "2020-02-01 2020-02-29"},   {{31, DateFlags::Start}, "2021-01-01 2021-12-31"},
        {{42, DateFlags::Start}, "2023-07-01 2024-06-30"}, {{20, DateFlags::Both}, "2020-02-10 2021-05-05"},
        {{90, DateFlags::Both}, "1900-01-01 2024-03-15"},  {{60, DateFlags::Start}, "2020-02-10 2021-05-05"},
    };
    for (const auto& [rule, period] : cases)
        EXPECT_EQ(Written(ShapedPeriod(rule, chosen, {2024, 3, 15}, FromJuly)), period) << rule.RangeCode;
}

} // namespace
