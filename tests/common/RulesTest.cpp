#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Texts.h"
#include "common/Version.h"
#include "support/Testing.h"

TEST(Rules, TypedDates)
{
    const std::pair<QString, QString> cases[] = {
        {"3/7/2004", "03/07/2004"},
        {"3-7-04", "03/07/2004"},
        {"12/31/99", "12/31/1999"},
        {"2004-03-07", "03/07/2004"},
        {"March 7, 2004", "03/07/2004"},
        {"7 mar 2004", "03/07/2004"},
        {"3/2004", "03/01/2004"},
        {"3/7", "03/07/2026"},
        {"2/30/2004", ""},
        {"3/7/204", ""},
        {"2004", ""},
        {"soon, I hope", ""},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(FormatDateField(typed, QDate(2026, 1, 1)), shown) << typed;
}

TEST(Rules, TypedPrices)
{
    const std::pair<QString, QString> cases[] = {
        {"12.5", "$12.50"},
        {"$1,234.50", "$1,234.50"},
        {"-3", "($3.00)"},
        {"($3.00)", "($3.00)"},
        {".995", "$1.00"},
        {"0", "$0.00"},
        {"12,50", ""},
        {"1.2.3", ""},
        {"$", ""},
        {"cheap", ""},
        {"12 50", ""},
        {" - $ 12.50 ", "($12.50)"},
        {"1e9", ""},
        {"99999999999999999999", ""},
        // What a price column holds, and no more.
        {"-999,999,999,999.99", "($999,999,999,999.99)"},
        {"999999999999.994", "$999,999,999,999.99"},
        {"999999999999.995", ""},
        {"($999,999,999,999.999)", ""},
    };
    for (const auto& [typed, shown] : cases) {
        const auto cents = ParsePrice(typed);
        EXPECT_EQ(cents ? FormatPrice(*cents) : QString(), shown) << typed;
    }
}

TEST(Rules, Lengths)
{
    EXPECT_EQ(FormatSeconds(3725), "1:02:05");
    EXPECT_EQ(FormatSeconds(59), "00:59");
    EXPECT_EQ(FormatSeconds(0), "");
    EXPECT_EQ(FormatSeconds(-4, ShowZero::Yes), "0:00");
    EXPECT_EQ(FormatTime(61, ShowZero::No, ShowZeroHours::Yes), "0:01:01");
}

TEST(Rules, VersionsCompareAsNumbers)
{
    EXPECT_EQ(Version::Parse("12.5.40").Text(), "12.05.0040");
    EXPECT_EQ(Version::Parse("2.1").Text(), "2.01.0000");
    EXPECT_LT(Version::Parse("9.00.0010"), Version::Parse("10.0.2"));
}

TEST(Rules, Texts)
{
    EXPECT_EQ(FoldIntoOneLine("a\r\nb\nc    d"), "a b c  d");
    EXPECT_EQ(CompanyCaption("One; Two; Three"), "One * Two * Three");
}
