#include "support/DatabaseTest.h"

#include "common/BuildSettings.h"
#include "main/database/Records.h"

namespace {

ProgramFacts Install(const QString& folder)
{
    WriteFile(folder + ProductName, {});
    CopyShippedDatabases(folder);
    return InitAppInfo(folder + ProductName, ProductName);
}

constexpr char Bystander[] = "~";
// Each table that holds some of the bystanders' rows, and the column that says so.
const std::pair<QString, QString> BystanderTables[] = {
    {"Platterbook", "CDNumber"},    {"CDTitles", "CDNumber"},     {"MyCDs", "CDNumber"},
    {"MP3Directories", "CDNumber"}, {"DVDs", "UPCCode"},          {"LastViewed", "UPCCode"},
    {"[LP's]", "LPNumber"},         {"LPTitles", "RecordNumber"}, {"Tapes", "TapeNumber"},
    {"TapeTitles", "TapeNumber"}};

QStringList Lines(const Rows& rows)
{
    QStringList lines;
    for (const Row& row : rows) {
        QStringList texts;
        for (int column = 0; column < row.Columns().size(); ++column)
            texts << (row.At(column).IsNull() ? QString("NULL") : row.At(column).Text());
        lines << texts.join('|');
    }
    return lines;
}

} // namespace

DatabaseTest::DatabaseTest() : facts(Install(folder)), log(StandardLogOptions(facts), clock)
{
    control.Open(ControlDBPath(folder, facts.ProgramName));
    DatabaseLocation location{.ProviderID = Provider::Jet40, .DataSource = folder + DefaultCatalogueFile};
    if (!SharedServer().isEmpty())
        location = serverCatalogue.emplace(SharedServer()).Location();
    catalogue.OpenDatabaseConnection(
        rtnBuildConnectString(location, control.GetProviderName(location.ProviderID)));
    catalogue.ProviderID = location.ProviderID;
}

DatabaseTest::~DatabaseTest()
{
    if (!m_bystanders.isEmpty()) {
        EXPECT_EQ(BystanderRows(), m_bystanders);
    }
}

QStringList DatabaseTest::Select(const QString& sql, const Values& values)
{
    std::optional<Transaction> neverCommitted;
    if (!m_bystanders.isEmpty()) {
        neverCommitted.emplace(Db());
        for (const auto& [table, key] : BystanderTables)
            Db().Delete(table, {{key, Bystander}});
    }
    return Lines(Db().Query(sql, values));
}

void DatabaseTest::AddBystanders()
{
    // They share every part of a key but the first with the rows that tests work on.
    const QString script =
        "INSERT INTO Platterbook (CDNumber, Title, [Artist/Composer]) VALUES (?, 'Zzz', 'Zzz');"
        "INSERT INTO MyCDs (CDNumber, Review) VALUES (?, 'Zzz');"
        "INSERT INTO DVDs (UPCCode, Title) VALUES (?, 'Zzz');"
        "INSERT INTO LastViewed VALUES (?, '1999-09-09');"
        "INSERT INTO [LP's] (LPNumber, Title, OnCD, CDNumber) VALUES (?, 'Zzz', 1, 'Zzz')";
    Transaction transaction(Db());
    for (const QString& statement : script.split(';'))
        Db().Execute(statement, {Bystander});
    for (const int side : {1, 2}) {
        Db().Insert("MP3Directories", {{"CDNumber", Bystander}, {"DiscNo", side}, {"MP3Directory", "Zzz/"}});
        Db().Insert("Tapes", {{"TapeNumber", Bystander}, {"Side", side}, {"NoiseReduction", 1}});
        for (const int track : {1, 2, 3}) {
            const Fields place{{"Side", side},
                               {"TrackNumber", track},
                               {"SelectionName", track < 3 ? QString("Zzz") : QString("Blank Tape")}};
            AddTrack(Bystander, side, track, "Zzz", 99);
            Db().Insert("LPTitles", place + Fields{{"RecordNumber", Bystander}});
            Db().Insert("TapeTitles", place + Fields{{"TapeNumber", Bystander}, {"TapeIndex", 999}});
        }
    }
    transaction.Commit();
    m_bystanders = BystanderRows();
}

QStringList DatabaseTest::BystanderRows()
{
    QStringList rows;
    for (const auto& [table, key] : BystanderTables)
        rows += Lines(Db().Select(table, {{key, Bystander}}));
    rows.sort();
    return rows;
}

void DatabaseTest::AddAlbum(const QString& number, const QString& title, const QString& artist, Fields more)
{
    more.insert(more.end(), {{"CDNumber", number}, {"Artist/Composer", artist}});
    std::ranges::copy(TitleFields(title), std::back_inserter(more));
    Db().Insert("Platterbook", more);
}

void DatabaseTest::AddTrack(const QString& album, int disc, int track, const QString& title,
                            std::optional<int> seconds, const QString& artist)
{
    Fields fields{{"CDNumber", album},
                  {"DiscNumber", disc},
                  {"TrackNumber", track},
                  {"SelectionName", title},
                  {"SelectionArtist", artist}};
    if (seconds)
        std::ranges::copy(TrackTimeFieldsOfSeconds(*seconds), std::back_inserter(fields));
    Db().Insert("CDTitles", fields);
}

void CopyShippedDatabases(const QString& folder)
{
    QDir().mkpath(folder + "Graphics");
    for (const QString& name : QStringList{"Platterbooks.cfg", DefaultCatalogueFile})
        EXPECT_TRUE(QFile::copy(SHIPPED_DIR "/" + name, folder + name)) << name;
}
