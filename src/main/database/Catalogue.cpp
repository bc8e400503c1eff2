#include "main/database/Catalogue.h"

#include "platform/system/Error.h"
#include "platform/system/Paths.h"
#include "platform/system/Registry.h"

namespace {

QString DatabaseNameIn(const QString& connectString)
{
    for (const QString& key : QStringList{"database=", "Data Source=", "Server="}) {
        if (QString value = ParseDBConnect(connectString, key); !value.isEmpty())
            return value;
    }
    return {};
}

// Some other database must not be recorded as the catalogue: every later start would fail on it.
void CheckIsCatalogue(Connection& database, const QString& name, const QString& programName)
{
    try {
        database.Query("SELECT CDNumber FROM Platterbook WHERE 1 = 0");
        // A move to a server that failed halfway leaves the tables, but no rows.
        if (database.Dialect() != SQLType::Jet &&
            database.Select("INIFile", {{"ProgramName", programName}}).empty())
            throw Error(ErrorNumber::NotADatabase, "its INIFile table has no row for " + programName);
    } catch (const Error& error) {
        throw Error(error.Number(), "'" + name + "' cannot be used as the catalogue: " + error.Text());
    }
}

// Null when the catalogue has none: the first ones opened all the same. One that cannot be read just now,
// as when someone else holds it locked, fails the open.
Value LoadVersionInfo(Connection& database)
{
    try {
        return database.QueryValue("SELECT Version FROM INIFile");
    } catch (const Error& error) {
        if (error.Number() != ErrorNumber::NoSuchTable && error.Number() != ErrorNumber::NoSuchColumn)
            throw;
        return {};
    }
}

} // namespace

void Catalogue::LoadSettings(const INIData& settings)
{
    DatabaseVersion = settings.Version;
    ConnectionString = settings.dbConnect;
    ProviderID = ConnectionString.isEmpty() ? Provider::None : Provider(settings.ProviderIndex);
}

void Catalogue::OpenDatabaseConnection(const QString& connectString, std::chrono::milliseconds timeout)
{
    auto connection = OpenConnection(connectString, timeout);
    CheckIsCatalogue(*connection, DatabaseNameIn(connectString), ProgramName);
    const Value version = LoadVersionInfo(*connection);
    m_connection = std::move(connection);
    ConnectionString = connectString;
    if (!version.IsNull())
        DatabaseVersion = version.Text();
}

Connection& Catalogue::DBConnection()
{
    if (!m_connection)
        throw Error(ErrorNumber::ObjectClosed, "The catalogue database is closed");
    return *m_connection;
}

void Catalogue::SaveConnection(ControlDatabase& control) const
{
    control.Settings.dbConnect = ConnectionString;
    control.Settings.ProviderIndex = int(ProviderID);
    control.rtnSaveINIData(SettingsGroup::Connection);
}

void Catalogue::SaveINIValues(ControlDatabase& control, Registry& registry, const ProgramFacts& facts)
{
    SaveConnection(control);

    const QString server = ParseDBConnect(ConnectionString, "Server=");
    const QString source = ParseDBConnect(ConnectionString, "Data Source=");
    const bool isShare = HostPath(source).startsWith("//");
    const bool isDrive = !isShare && (HostPath(source).startsWith('/') || source.mid(1).startsWith(':'));
    LocationCaption = "Using Network Database";
    if (!server.isEmpty()) {
        NetworkFolder = server;
    } else if (isDrive) {
        LocationCaption = "Using Local Database";
    } else {
        NetworkFolder = isShare ? FolderOf(source) : source;
    }
    // Letter case matters in a path, and in a server's name it does not.
    Location = !server.isEmpty() ? server.toUpper() : IsFileProvider(ProviderID) ? source : source.toUpper();
    WriteRegistryKeys(registry, facts);
}

void Catalogue::WriteRegistryKeys(Registry& registry, const ProgramFacts& facts) const
{
    const std::pair<QString, QString> folders[] = {{"ADIR", DatabaseFolder()},
                                                   {"DDIR", facts.ProgramFolder},
                                                   {"NDIR", NetworkFolder},
                                                   {"SDIR", SourceFolder}};
    for (const auto& [name, folder] : folders) {
        if (!folder.isEmpty() && folder != registry.GetSetting(facts.ProgramName, DirectoriesSection, name))
            registry.SaveSetting(facts.ProgramName, DirectoriesSection, name, folder);
    }
}

QString Catalogue::DatabaseName() const
{
    return DatabaseNameIn(ConnectionString);
}

QString Catalogue::DatabaseFolder() const
{
    return IsFileProvider(ProviderID) ? FolderOf(DatabaseName()) : QString();
}

QDate GetFYStartDate(Connection& catalogue, QDate date)
{
    return InProcedure("GetFYStartDate", [&] {
        const int stored = catalogue.QueryValue("SELECT FYStartMonth FROM INIFile").Int();
        const int month = stored >= 1 && stored <= 12 ? stored : 1;
        return QDate(date.month() < month ? date.year() - 1 : date.year(), month, 1);
    });
}
