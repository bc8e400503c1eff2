#include "main/forms/EntryRules.h"
#include "support/ScanText.h"
#include "support/Testing.h"

TEST(EntryRules, Times)
{
    const struct {
        QString Typed, AsMinutes, AsHours;
    } cases[] = {
        {"3", "03:00", "03:00"},
        {"3:", "03:00", "03:00"},
        {":45", "00:45", "00:45"},
        {"1:5", "01:05", "01:05"},
        {"1:05:30", "01:05", "01:05"},
        {"24:00", "24:00", ""},
        {"59:59", "59:59", ""},
        {"0", "00:00", "00:00"},
        {"60", "", ""},
        {"3:60", "", ""},
        {"135", "", ""},
        {"3m45", "", ""},
    };
    for (const auto& [typed, asMinutes, asHours] : cases) {
        EXPECT_EQ(ValidateTime(typed, TimeUnits::MinutesAndSeconds), asMinutes) << typed;
        EXPECT_EQ(ValidateTime(typed, TimeUnits::HoursAndMinutes), asHours) << typed;
    }
}

TEST(EntryRules, UPCCodes)
{
    EXPECT_EQ(TidyUPCCode(ScanText("724384260927")), "724384260927");
    EXPECT_EQ(TidyUPCCode("0012345678905"), "012345678905");
    EXPECT_EQ(TidyUPCCode("5112345678905"), "5112345678905");
}
