#include "main/database/Pictures.h"
#include "main/database/Records.h"
#include "platform/data/FileDatabase.h"
#include "support/DatabaseTest.h"

using CatalogueTest = DatabaseTest;

TEST_F(CatalogueTest, AFailedOpenKeepsTheWorkingConnection)
{
    CreateFileDatabase(folder + "other.mdb", "CREATE TABLE Recipes (Name)");
    const QString working = catalogue.ConnectionString;
    const QString other = rtnBuildConnectString({Provider::Jet40, folder + "other.mdb"});
    EXPECT_EQ(ErrorOf([&] { catalogue.OpenDatabaseConnection(other); }), ErrorNumber::NoSuchTable);
    EXPECT_EQ(catalogue.ConnectionString, working);
    EXPECT_EQ(Select("SELECT Version FROM INIFile"), QStringList{facts.ProgramVersion.Text()});
}

// The first catalogues had no version. One that cannot be read for another reason, as when another copy
// has locked the catalogue since the open's first read, fails the open, which can be tried again, rather
// than cost a second wait in the next read. A view that fails stands in for the lock, which cannot be
// timed to come between the two reads.
TEST_F(CatalogueTest, ACatalogueOpensWithoutItsVersionButNotWhenItCannotBeReadNow)
{
    const QString path = folder + "other.mdb";
    const QString working = catalogue.ConnectionString;
    const QString other = rtnBuildConnectString({Provider::Jet40, path});
    const struct {
        QString Settings;
        ErrorNumber Failure; // none when it opens
    } cases[] = {{{}, {}},
                 {"CREATE TABLE INIFile (Company)", {}},
                 {"CREATE VIEW INIFile AS SELECT abs(-9223372036854775807 - 1) AS Version",
                  ErrorNumber::ProviderFailure}};
    for (const auto& [settings, failure] : cases) {
        SCOPED_TRACE(settings.toStdString());
        QFile::remove(path);
        CreateFileDatabase(path, "CREATE TABLE Platterbook (CDNumber); " + settings);
        catalogue.OpenDatabaseConnection(working);
        catalogue.DatabaseVersion = "3.00.0003";
        EXPECT_EQ(ErrorOf([&] { catalogue.OpenDatabaseConnection(other); }), failure);
        EXPECT_EQ(catalogue.ConnectionString, failure == ErrorNumber{} ? other : working);
        EXPECT_EQ(catalogue.DatabaseVersion, "3.00.0003");
    }
}

TEST_F(CatalogueTest, TheConnectionDecidesFoldersAndLabels)
{
    const struct {
        Provider ID;
        QString Item, Caption, Location, DatabaseFolder, NetworkFolder;
    } cases[] = {
        {Provider::Jet40, "Data Source=/data/Music.mdb", "Using Local Database", "/data/Music.mdb", "/data/",
         ""},
        {Provider::Jet40, R"(Data Source=\\srv\share\m.mdb)", "Using Network Database",
         R"(\\srv\share\m.mdb)", "//srv/share/", "//srv/share/"},
        {Provider::Oracle, "Data Source=alias", "Using Network Database", "ALIAS", "//srv/share/", "alias"},
        {Provider::MySql, "SERVER=host;Data Source=/x/y", "Using Network Database", "HOST", "//srv/share/",
         "host"},
    };
    for (const auto& expected : cases) {
        catalogue.ProviderID = expected.ID;
        catalogue.ConnectionString = expected.Item;
        catalogue.SaveINIValues(control, registry, facts);
        EXPECT_EQ(catalogue.LocationCaption, expected.Caption);
        EXPECT_EQ(catalogue.Location, expected.Location);
        EXPECT_EQ(registry.GetSetting("Platterbooks", "Directories", "ADIR"), expected.DatabaseFolder);
        EXPECT_EQ(registry.GetSetting("Platterbooks", "Directories", "NDIR"), expected.NetworkFolder);
    }
}

TEST_F(CatalogueTest, DeletingAnAlbumLeavesNothingForTheNextOfItsNumber)
{
    AddAlbum("1", "Title", "Artist");
    AddTrack("1", 1, 1, "Track");
    Db().Insert("MyCDs", {{"CDNumber", "1"}});
    Db().Insert("MP3Directories", {{"CDNumber", "1"}, {"DiscNo", 1}});
    Db().Delete("Platterbook", {{"CDNumber", "1"}});
    for (const QString& table : QStringList{"CDTitles", "MyCDs", "MP3Directories"})
        EXPECT_TRUE(Db().Select(table, {}).empty()) << table;
}

TEST_F(CatalogueTest, FiscalYear)
{
    Db().Execute("UPDATE INIFile SET FYStartMonth = 7");
    EXPECT_EQ(GetFYStartDate(Db(), {2004, 5, 15}), QDate(2003, 7, 1));
    EXPECT_EQ(GetFYStartDate(Db(), {2004, 7, 1}), QDate(2004, 7, 1));
    Db().Execute("DELETE FROM INIFile");
    EXPECT_EQ(GetFYStartDate(Db(), {2004, 5, 15}), QDate(2004, 1, 1));
}

TEST_F(CatalogueTest, LabelsAreLearntByTheirMakerDigits)
{
    SetManufacturer(Db(), "O'Neil's", "000123456789");
    SetManufacturer(Db(), "Second", "000123000000");
    SetManufacturer(Db(), "Seven", "712345000000");
    SetManufacturer(Db(), "None", "512345000000");
    EXPECT_EQ(Select("SELECT * FROM UPCCodes ORDER BY MFGCode"),
              (QStringList{"00123|O'Neil's", "712345|Seven"}));
    EXPECT_EQ(GetManufacturer(Db(), "X00123999999"), "O'Neil's");
    EXPECT_EQ(GetManufacturer(Db(), "512345000000"), "");

    // Only a label that is known already is passed over; any other failure stops the save.
    Db().Execute("DROP TABLE UPCCodes");
    EXPECT_EQ(ErrorOf([&] { SetManufacturer(Db(), "Lost", "812345000000"); }), ErrorNumber::NoSuchTable);
}

TEST(Records, ArticlesAndLengths)
{
    EXPECT_EQ(TitleFields("tHE Wall"), (Fields{{"ArticleTitle", 2}, {"Title", "Wall"}}));
    EXPECT_EQ(TitleFields("Another"), (Fields{{"ArticleTitle", Value()}, {"Title", "Another"}}));
    EXPECT_EQ(FullTitle(1, "Night"), "A Night");

    EXPECT_EQ(TrackSeconds("04:35:00", {}), 275);
    EXPECT_EQ(TrackSeconds("01:02:05", "1:02:05"), 3725);
    EXPECT_EQ(TrackSeconds({}, ""), std::nullopt);
    EXPECT_EQ(TrackTimeFieldsOfSeconds(24 * 60),
              (Fields{{"TrackTime", Value()}, {"NewTrackTime", QTime(0, 24)}}));
    // Three ways of giving 4:35, each read back as the same length.
    for (const Fields& fields : {TrackTimeFieldsOfSeconds(275), TrackTimeFieldsOfTrueTime(QTime(0, 4, 35)),
                                 TrackTimeFieldsOfSixtieths(Sixtieths(275 * 60))}) {
        EXPECT_EQ(TrackSeconds(fields[0].second, fields[1].second), 275);
    }
}

TEST_F(CatalogueTest, PicturesAreFoundInOrderAndOnlyInTheirFolder)
{
    WriteFile(folder + "Graphics/Ab.jpg", "x");
    WriteFile(folder + "Graphics/AB.gif", "x");
    WriteFile(folder + "Graphics/other.png", "x");
    WriteFile(folder + "secret.jpg", "x");
    Pictures pictures(folder);
    EXPECT_EQ(pictures.Find("ab"), (QStringList{folder + "Graphics/AB.gif", folder + "Graphics/Ab.jpg"}));
    EXPECT_TRUE(pictures.HasAnyFile("OTHER") && pictures.Find("other").isEmpty());
    EXPECT_TRUE(pictures.Find("../secret").isEmpty() && pictures.Find("..\\secret").isEmpty());

    WriteFile(pictures.JpegPath("../new"), "x");
    EXPECT_EQ(pictures.Find("../new"), QStringList{folder + "Graphics/___new.jpg"});
}
