#include "main/tools/DiscImport.h"

#include "support/DatabaseTest.h"

namespace {

class DiscImport : public DatabaseTest {
protected:
    DiscImport()
    {
        AddAlbum("A'1", "Title", "Artist");
        AddBystanders();
    }

    const DiscInfo disc{.Tracks = {{"Guest / Duet", 245}, {"", 1500}, {"Endless", 3725}, {"Hush", 0}}};
};

TEST_F(DiscImport, StoresARowForEachTrackOfTheNextDisc)
{
    EXPECT_EQ(getDiscNo(Db(), "A'1"), 1);

    ImportDisc(Db(), {"A'1", "0123", 2}, disc);

    EXPECT_EQ(
        Select("SELECT * FROM CDTitles ORDER BY TrackNumber"),
        (QStringList{"A'1|0123|2|1|Duet|Guest|04:05:00|00:04:05", "A'1|0123|2|2|Track: 2||NULL|00:25:00",
                     "A'1|0123|2|3|Endless||01:02:05|01:02:05", "A'1|0123|2|4|Hush||00:00:00|00:00:00"}));
    EXPECT_EQ(getDiscNo(Db(), "A'1"), 3);
}

TEST_F(DiscImport, AFailureAmongTheTracksStoresNone)
{
    AddTrack("A'1", 1, 3, "In the way");

    EXPECT_EQ(ErrorOf([&] { ImportDisc(Db(), {"A'1", "", 1}, disc); }), ErrorNumber::DuplicateKey);

    EXPECT_EQ(Select("SELECT SelectionName FROM CDTitles"), QStringList{"In the way"});
}

TEST_F(DiscImport, OverlongTextsAreCutToTheirOwnFieldsBetweenCharacters)
{
    const QString text = "Wren Abbott / Tide" + QString::fromUcs4(U"\U0001F3B5") + " Harbour";

    const ImportedDisc imported =
        ImportDisc(Db(), {"A'1", "", 1, {5, 6, 8, 9}}, {.Title = text, .Tracks = {{text, 60}}});

    EXPECT_EQ(imported.ImportTitle + '|' + imported.ImportArtist, "Tide|Wren A");
    EXPECT_EQ(Select("SELECT SelectionName, SelectionArtist FROM CDTitles"),
              QStringList{"Tide" + QString::fromUcs4(U"\U0001F3B5") + " H|Wren Abbo"});
}

TEST_F(DiscImport, AGenreMatchesTheCategoryThatBeginsWithIt)
{
    const std::pair<QString, std::optional<int>> cases[] = {
        {"jazz", 5}, {"misc", 6}, {"", {}}, {"%", {}}, {"Rock 'n' Roll", {}}};
    for (const auto& [genre, category] : cases)
        EXPECT_EQ(GetCategoryID(Db(), genre), category) << genre;
}

} // namespace
