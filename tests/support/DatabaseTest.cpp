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
    catalogue.DatabaseFolder = serverCatalogue ? location.DataSource : folder;
}

QStringList DatabaseTest::Select(const QString& sql, const Values& values)
{
    QStringList lines;
    for (const Row& row : Db().Query(sql, values)) {
        QStringList texts;
        for (int column = 0; column < row.Columns().size(); ++column)
            texts << (row.At(column).IsNull() ? QString("NULL") : row.At(column).Text());
        lines << texts.join('|');
    }
    return lines;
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
        std::ranges::copy(TrackTimeFields(*seconds), std::back_inserter(fields));
    Db().Insert("CDTitles", fields);
}

void CopyShippedDatabases(const QString& folder)
{
    QDir().mkpath(folder + "Graphics");
    for (const QString& name : QStringList{"Platterbooks.cfg", DefaultCatalogueFile})
        EXPECT_TRUE(QFile::copy(SHIPPED_DIR "/" + name, folder + name)) << name;
}
