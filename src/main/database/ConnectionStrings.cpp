#include "main/database/ConnectionStrings.h"

#include "platform/data/FileDatabase.h"
#include "platform/data/MySqlDatabase.h"
#include "platform/data/OdbcDatabase.h"
#include "platform/data/Secrets.h"
#include "platform/system/Error.h"

#include <QRegularExpression>

namespace {

constexpr char SealedMark[] = "sealed:";

// ODBC quotes with braces, OLE DB with quotation marks.
enum class Quoting { Braces, Marks };

QString Quoted(QString value, Quoting quoting)
{
    static const QRegularExpression Special(R"([;='"{}]|^\s|\s$)",
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (!value.contains(Special))
        return value;
    return quoting == Quoting::Braces ? '{' + value.replace("}", "}}") + '}'
                                      : '"' + value.replace("\"", "\"\"") + '"';
}

struct Item {
    QString Key; // with its "="
    QString Value;
    qsizetype Start = 0; // of the value as it is written, quotes and all
    qsizetype End = 0;

    bool Is(const QString& key) const { return Key.compare(key, Qt::CaseInsensitive) == 0; }
};

// Reads the value that begins at item.Start.
void ReadValue(const QString& text, Item& item)
{
    qsizetype at = item.Start;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const bool isQuoted = at < text.size() && QStringView(u"\"'{").contains(text[at]);
    if (isQuoted) {
        const QChar close = text[at] == '{' ? QChar('}') : text[at];
        for (++at; at < text.size(); ++at) {
            if (text[at] == close && (++at == text.size() || text[at] != close))
                break;
            item.Value += text[at];
        }
    }
    const qsizetype separator = text.indexOf(';', at);
    item.End = separator < 0 ? text.size() : separator;
    if (!isQuoted)
        item.Value = text.mid(at, item.End - at).trimmed();
}

QList<Item> ItemsOf(const QString& text)
{
    QList<Item> items;
    for (qsizetype at = 0, equals = 0; (equals = text.indexOf('=', at)) >= 0;) {
        Item item{.Key = text.mid(at, equals - at).section(';', -1).trimmed() + '=', .Start = equals + 1};
        ReadValue(text, item);
        at = item.End;
        items << item;
    }
    return items;
}

QString WithPasswords(QString text, const std::function<QString(const QString&)>& change)
{
    QList<Item> items = ItemsOf(text);
    std::ranges::reverse(items); // so that a replacement moves no item still to come
    for (const Item& item : std::as_const(items)) {
        if (item.Value.isEmpty() || !(item.Is("PWD=") || item.Is("Password=") || item.Is(FilePasswordKey)))
            continue;
        const Quoting quoting = item.Is("PWD=") ? Quoting::Braces : Quoting::Marks;
        text.replace(item.Start, item.End - item.Start, Quoted(change(item.Value), quoting));
    }
    return text;
}

QString WithInstalledDriver(QString text)
{
    for (const Item& item : ItemsOf(text)) {
        if (item.Is("Driver="))
            return text.replace(item.Start, item.End - item.Start,
                                Quoted(FindOdbcDriver(item.Value), Quoting::Braces));
    }
    return text;
}

QString FileConnectString(const QString& version, const DatabaseLocation& location)
{
    QString text = "Provider=Microsoft.Jet.OLEDB." + version +
                   ";Persist Security Info=False;Data Source=" + Quoted(location.DataSource, Quoting::Marks);
    if (!location.Password.isEmpty())
        text += ';' + QString(FilePasswordKey) + Quoted(location.Password, Quoting::Marks);
    return text + ";Mode=ReadWrite";
}

} // namespace

QString rtnBuildConnectString(const DatabaseLocation& location, const QString& driverName)
{
    const Quoting quoting = location.ProviderID == Provider::Oracle ? Quoting::Marks : Quoting::Braces;
    const QString user = Quoted(location.UserID, quoting);
    const QString password = Quoted(location.Password, quoting);
    const QString server = Quoted(location.Server, quoting);
    const QString database = Quoted(location.DataSource, quoting);

    switch (location.ProviderID) {
    case Provider::Jet351:
        return FileConnectString("3.51", location);
    case Provider::Jet40:
        return FileConnectString("4.0", location);
    case Provider::SqlServer:
        return QString("UID=%1;PWD=%2;DRIVER={SQL Server};SERVER=%3;DATABASE=%4;")
            .arg(user, password, server, database);
    case Provider::Oracle:
        return QString("Provider=MSDAORA.1;Password=%1;User ID=%2;Data Source=%3;Persist Security Info=True")
            .arg(password, user, server);
    case Provider::MySql:
        return QString("DRIVER=%1;SERVER=%2;DATABASE=%3;UID=%4;PWD=%5;OPTION=165932")
            .arg(Quoted(driverName, quoting), server, database, user, password);
    default:
        return {};
    }
}

QString ParseDBConnect(const QString& connectString, const QString& key)
{
    for (const Item& item : ItemsOf(connectString)) {
        if (item.Is(key))
            return item.Value;
    }
    return {};
}

SQLType SetSQLGlobals(const QString& connectString)
{
    QString name = ParseDBConnect(connectString, "provider=");
    if (name.isEmpty())
        name = ParseDBConnect(connectString, "driver=");

    if (name.isEmpty())
        return SQLType::Unnamed;
    if (name.startsWith("MSDAORA"))
        return SQLType::Oracle;
    if (name.startsWith("Microsoft.Jet"))
        return SQLType::Jet;
    if (name.contains("MySQL", Qt::CaseInsensitive))
        return SQLType::MySql;
    if (name.contains("SQL Server", Qt::CaseInsensitive))
        return SQLType::SqlServer;
    Error error(ErrorNumber::InvalidCall, "Unknown database provider or driver '" + name + "'");
    error.PassThrough("SetSQLGlobals");
    throw Error(error);
}

QString SealPasswords(const QString& connectString, const QString& controlPassword)
{
    return WithPasswords(connectString,
                         [&](const QString& plain) { return SealedMark + Seal(plain, controlPassword); });
}

QString UnsealPasswords(const QString& connectString, const QString& controlPassword)
{
    return WithPasswords(connectString, [&](const QString& stored) {
        const QString mark = SealedMark;
        if (!stored.startsWith(mark))
            return stored; // entered by hand; the next save seals it
        return Unseal(stored.mid(mark.size()), controlPassword).value_or(QString());
    });
}

QString OracleOdbcString(const QString& connectString, const QString& driver)
{
    const auto item = [&](const QString& key) {
        return Quoted(ParseDBConnect(connectString, key), Quoting::Braces);
    };
    return QString("DRIVER=%1;DBQ=%2;UID=%3;PWD=%4;")
        .arg(Quoted(driver, Quoting::Braces), item("Data Source="), item("User ID="), item("Password="));
}

std::unique_ptr<Connection> OpenConnection(const QString& connectString, std::chrono::milliseconds timeout)
{
    const auto item = [&](const QString& key) { return ParseDBConnect(connectString, key); };
    switch (const SQLType dialect = SetSQLGlobals(connectString)) {
    case SQLType::Jet:
        return OpenFileDatabase(item("Data Source="), item(FilePasswordKey), timeout);
    case SQLType::MySql:
        return OpenMySqlDatabase({item("Server="), item("Database="), item("UID="), item("PWD=")}, timeout);
    case SQLType::SqlServer:
        return OpenOdbcDatabase(WithInstalledDriver(connectString), item("PWD="), dialect, timeout);
    case SQLType::Oracle:
        return OpenOdbcDatabase(OracleOdbcString(connectString, FindOdbcDriver("Oracle")), item("Password="),
                                dialect, timeout);
    default:
        throw Error(ErrorNumber::ProviderFailure,
                    "Data source name not found and no default driver specified");
    }
}
