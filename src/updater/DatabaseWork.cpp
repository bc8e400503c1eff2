#include "updater/DatabaseWork.h"

#include "main/database/Catalogue.h"
#include "platform/data/FileDatabase.h"
#include "platform/system/Error.h"
#include "platform/system/Paths.h"

namespace {

constexpr int OptionCount = 4;

struct Statement {
    QString Version;
    QString Text;
};

void Note(ProgramLog& log, const QString& text)
{
    log.WriteLog("MakeServerUpdates - " + text);
}

void GiveUsersPassword(const QString& path)
{
    try {
        SetFilePassword(*OpenFileDatabase(path, ShippedControlPassword), ControlDatabasePassword());
    } catch (const Error& error) {
        // It may have the user's password already; opening it will tell.
        if (error.Number() != ErrorNumber::WrongPassword)
            throw;
    }
}

QList<Statement> Joined(const Rows& pieces)
{
    QList<Statement> statements;
    Value sequence;
    bool mayEndInComment = false;
    for (const Row& piece : pieces) {
        const Version version{piece["MajVer"].Int(), piece["MinVer"].Int(), piece["RevVer"].Int()};
        // A "--" comment ends with its piece.
        if (!statements.isEmpty() && piece["Sequence"] == sequence)
            statements.last().Text += (mayEndInComment ? '\n' : ' ') + piece["SQLStmt"].Text();
        else
            statements << Statement{version.Text(), piece["SQLStmt"].Text()};
        sequence = piece["Sequence"];
        mayEndInComment = piece["SQLStmt"].Text().contains("--");
    }
    return statements;
}

QList<Statement> DueStatements(const QString& controlPath, Version installed, ProgramLog& log)
{
    Note(log, "DBName: " + controlPath);
    const auto control = OpenFileDatabase(controlPath, ControlDatabasePassword());
    const QString sql = "SELECT SQLStmt, Sequence, LineNumber, MajVer, MinVer, RevVer FROM DatabaseUpdates "
                        "WHERE (MajVer, MinVer, RevVer) > (?, ?, ?) ORDER BY Sequence, LineNumber";
    Note(log, "Opening dbControl, SQLStmt=" + sql);
    try {
        const Rows pieces = control->Query(sql, {installed.Major, installed.Minor, installed.Revision});
        if (pieces.empty())
            Note(log, "No Server Records Found to Update.  SQLStmt='" + sql + "'");
        return Joined(pieces);
    } catch (const Error& error) {
        if (error.Number() != ErrorNumber::NoSuchTable)
            throw;
        Note(log, "No Server Records Found to Update:  DatabaseUpdates Table Missing");
        return {};
    }
}

void Execute(QList<Statement> statements, Connection& catalogue, ProgramLog& log,
             const std::function<void()>& beforeChange)
{
    // The first catalogues were made without it.
    catalogue.Execute("CREATE TABLE IF NOT EXISTS AppliedUpdates (Version TEXT NOT NULL PRIMARY KEY)");
    statements.removeIf([&](const Statement& statement) {
        return !catalogue.Select("AppliedUpdates", {{"Version", statement.Version}}).empty();
    });
    if (statements.isEmpty())
        Note(log, "No Server Records Found to Update");
    else
        beforeChange();

    for (const Statement& statement : std::as_const(statements)) {
        const QString last = &statement == &statements.constLast() ? QString("(Last) ") : QString();
        Note(log, "Executing " + last + "SQL: '" + statement.Text + "'");
        catalogue.Execute(statement.Text);
        catalogue.Execute("INSERT OR IGNORE INTO AppliedUpdates VALUES (?)", {statement.Version});
    }
}

} // namespace

QString CatalogueFile(const QString& connectString)
{
    return ParseDBConnect(connectString, "Data Source=");
}

QString CatalogueConnection(const QString& stored, const QString& programFolder)
{
    return stored.isEmpty() ? rtnBuildConnectString({Provider::Jet40, programFolder + DefaultCatalogueFile})
                            : stored;
}

INIData GetUserInfo(const QString& controlPath)
{
    ControlDatabase control;
    control.Open(controlPath);
    return control.Settings;
}

void UpdateINIFile(const QString& controlPath, Version version)
{
    ControlDatabase control;
    control.Open(controlPath);
    control.Settings.Version = version.Text();
    control.rtnSaveINIData(SettingsGroup::Version);
}

void CarrySettingsOver(const QString& installedPath, const QString& newPath)
{
    GiveUsersPassword(newPath);
    ControlDatabase fresh;
    fresh.Open(newPath);
    if (FindPath(installedPath).isEmpty())
        return;
    ControlDatabase installed;
    installed.Open(installedPath);

    Transaction transaction(fresh.Db());
    fresh.Settings = installed.Settings;
    using enum SettingsGroup;
    for (const SettingsGroup group : {Connection, UpdateCheck, Registration, UserFields})
        fresh.rtnSaveINIData(group);
    for (int option = 0; option < OptionCount; ++option)
        fresh.rtnSaveINIData(Option, option);
    for (const Row& provider : installed.Db().Query("SELECT ID, IsSupported FROM DataProviders"))
        fresh.Db().Update("DataProviders", {{"IsSupported", provider["IsSupported"]}},
                          {{"ID", provider["ID"]}});
    transaction.Commit();
}

void SetAllowZeroLength(int providerIndex, const QString& connectString, ProgramLog& log)
{
    log.WriteLog("SetAllowZeroLength: ProviderIndex=" + QString::number(providerIndex));
    const auto provider = Provider(providerIndex);
    if (provider == Provider::Jet40 ||
        (provider == Provider::None && connectString.contains(".mdb;", Qt::CaseInsensitive)))
        log.WriteLog("dbFileLocation=" + CatalogueFile(connectString));
}

Updates MakeServerUpdates(const QString& controlPath, Version installed, const QString& connectString,
                          ProgramLog& log, const std::function<void()>& beforeChange)
{
    Note(log, "Looking for Server Updates for Version: " + installed.Text());
    try {
        const QList<Statement> statements = DueStatements(controlPath, installed, log);
        if (statements.isEmpty())
            return Updates::NoneDue;
        Note(log, "dbFileLocation=" + CatalogueFile(connectString));
        if (SetSQLGlobals(connectString) != SQLType::Jet) {
            Note(log, QString("Err: %1, Error: The catalogue is not a database file")
                          .arg(int(ErrorNumber::DatabaseNotFound)));
            // Quoted as SQL quotes a text, so that where each statement ends can be read back from the log
            // whatever it holds.
            for (const Statement& statement : statements)
                Note(log, "Not executed: '" + QString(statement.Text).replace('\'', "''") + "'");
            return Updates::LeftToTheServer;
        }
        const auto catalogue = OpenConnection(connectString);
        Note(log, "Server Database Sucessfully Opened");
        ChangeFileStructure(*catalogue, [&] { Execute(statements, *catalogue, log, beforeChange); });
        return Updates::Made;
    } catch (const Error& error) {
        Note(log, "Err: " + QString::number(int(error.Number())) + ", Error: " + error.Text());
        throw;
    }
}
