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
        {"1:05:30", "", "01:05"},
        {"24:00", "24:00", ""},
        {"59:59", "59:59", ""},
        {"0", "00:00", "00:00"},
        {"60", "", ""},
        {"3:60", "", ""},
        {"135", "", ""},
        {"3m45", "", ""},
        {" 4:35\t", "04:35", "04:35"},
    };
    for (const auto& [typed, asMinutes, asHours] : cases) {
        EXPECT_EQ(ValidateTime(typed, TimeUnits::MinutesAndSeconds), asMinutes) << typed;
        EXPECT_EQ(ValidateTime(typed, TimeUnits::HoursAndMinutes), asHours) << typed;
    }
}

TEST(EntryRules, UPCCodes)
{
    const std::pair<QString, QString> cases[] = {
        {ScanText("724384260927"), "724384260927"},
        {' ' + ScanText("724384260927") + '\n', "724384260927"},
        {ScanText("724384260927").chopped(1) + ' ', "724384260927"},
        {"0012345678905", "012345678905"},
        {" 0012345678905\r\n", "012345678905"},
        {"702345678905 ", "702345678905"},
        {"5099750442227", "5099750442227"},
        {"0123456789012", "0123456789012"}, // only a leading 00 gives way
    };
    for (const auto& [typed, code] : cases)
        EXPECT_EQ(TidyUPCCode(typed), code) << typed;
}
