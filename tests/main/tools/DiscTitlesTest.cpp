#include "main/tools/DiscTitles.h"

#include "support/Testing.h"

namespace {

TEST(DiscTitles, SplitsArtistFromTitle)
{
    const struct {
        QString Text, Artist, Title;
    } cases[] = {
        {" Mara Quill  /  Low Tide ", "Mara Quill", "Low Tide"},
        {"On/Off / Either / Or", "On/Off", "Either / Or"},
        {"Quill/Tide", "Quill", "Tide"},
        {"Quill/", "Quill", ""},
        {" Low Tide ", "", " Low Tide "},
    };
    for (const auto& [text, artist, title] : cases) {
        EXPECT_EQ(ParseArtist(text), artist) << text;
        EXPECT_EQ(ParseTitle(text), title) << text;
    }
}

TEST(DiscTitles, FindsTheYearInTheExtendedData)
{
    const std::pair<QString, QString> cases[] = {{"Live. YEAR: 1994 ID3G: 17", "1994"},
                                                 {"Year:1994", "1994"},
                                                 {"year:", ""},
                                                 {"The year 1994", ""},
                                                 {"Album of the Year: Best Rock Album. Year: 1994.", "1994"},
                                                 {"year: 94", ""},
                                                 {"year: 19945", ""}};
    for (const auto& [text, year] : cases)
        EXPECT_EQ(ParseYear(text), year) << text;
}

} // namespace
