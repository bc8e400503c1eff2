#include "main/tools/LPs.h"

#include "support/DatabaseTest.h"

namespace {

class LPs : public DatabaseTest {
protected:
    LPs()
    {
        Db().Execute(
            "INSERT INTO [LP's] VALUES ('L1', 'Fiddler''s Dawn', 'Ana Brook', 'Heron', 2, 'Ivo Stam', "
            "4, '1971', 0, 1, NULL)");
        Db().Execute(
            "INSERT INTO LPTitles VALUES ('L1', 2, 1, 1, 'Four', NULL, NULL), "
            "('L1', 1, 2, 1, 'Three', '03:00:00', ''), ('L1', 1, 1, 10, 'Two', '02:00:00', 'Guest'), "
            "('L1', 1, 1, 9, 'One', '01:05:00', '')");
    }
};

TEST_F(LPs, BecomesAnAlbumOfOneDisc)
{
    AddBystanders();
    ASSERT_TRUE(CopyLP(Db(), "L1", "R'1"));

    EXPECT_EQ(Select("SELECT * FROM Platterbook"),
              QStringList{"R'1||Heron|NULL|Fiddler's Dawn|1|1971|Ivo Stam|Ana Brook|1|4|0|NULL"});
    EXPECT_EQ(Select("SELECT * FROM CDTitles ORDER BY TrackNumber"),
              (QStringList{"R'1|NULL|1|1|One||01:05:00|NULL", "R'1|NULL|1|2|Two|Guest|02:00:00|NULL",
                           "R'1|NULL|1|3|Three||03:00:00|NULL", "R'1|NULL|1|4|Four|NULL|NULL|NULL"}));
    EXPECT_EQ(Select("SELECT OnCD, CDNumber FROM [LP's]"), QStringList{"1|R'1"});
    EXPECT_TRUE(Select(UncopiedLPsSQL()).isEmpty());
}

TEST_F(LPs, AFailureAmongTheTracksLeavesNoAlbumBehind)
{
    Db().Execute("CREATE UNIQUE INDEX OneOfEachArtist ON CDTitles (SelectionArtist)");

    EXPECT_EQ(ErrorOf([&] { CopyLP(Db(), "L1", "R1"); }), ErrorNumber::DuplicateKey);

    EXPECT_TRUE(Select("SELECT CDNumber FROM Platterbook UNION SELECT CDNumber FROM CDTitles").isEmpty());
    EXPECT_EQ(Select(UncopiedLPsSQL()).size(), 1);
}

TEST_F(LPs, TheCoverReplacesTheAlbumsAndStaysInTheGraphicsFolder)
{
    const QByteArray sleeve = CoverPicture();
    WriteFile(folder + "Graphics/lps/l1.JPG", sleeve);
    WriteFile(folder + "Graphics/R1.JPG", "old");
    // Others may put any file of the user's there under a cover's name.
    WriteFile(folder + "Graphics/lps/L2.jpg", "dear diary");
    const Pictures pictures(folder);

    CopyLPCover(pictures, pictures, "L1", "R1");
    CopyLPCover(pictures, pictures, "L1", "../R2");
    CopyLPCover(pictures, pictures, "../R1", "R3");
    CopyLPCover(pictures, pictures, "L2", "R4");

    EXPECT_EQ(ReadFile(folder + "Graphics/R1.JPG"), sleeve);
    EXPECT_EQ(QDir(folder + "Graphics").entryList(QDir::Files), (QStringList{"___R2.jpg", "R1.JPG"}));
    EXPECT_FALSE(QFile::exists(folder + "R2.jpg"));
}

TEST_F(LPs, TheCoverOfACatalogueElsewhereAlsoGoesWhereAlbumsAreShownFrom)
{
    const QByteArray sleeve = CoverPicture();
    WriteFile(folder + "Share/Graphics/LPs/L1.jpg", sleeve);
    QDir(folder).mkpath("Graphics");

    CopyLPCover(Pictures(folder + "Share"), Pictures(folder), "L1", "R1");

    EXPECT_EQ(ReadFile(folder + "Graphics/R1.jpg"), sleeve);
    EXPECT_EQ(ReadFile(folder + "Share/Graphics/R1.jpg"), sleeve);
}

} // namespace
