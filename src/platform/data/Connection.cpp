#include "platform/data/Connection.h"

#include "platform/system/Error.h"

namespace {

// Joins "[column]" + suffix for each field, and appends the fields' values to `values`.
QString Listed(const Fields& fields, const QString& suffix, const QString& separator, Values& values)
{
    QStringList items;
    for (const auto& [column, value] : fields) {
        items << '[' + column + ']' + suffix;
        values.push_back(value);
    }
    return items.join(separator);
}

QString Where(const Fields& key, Values& values)
{
    return key.empty() ? QString() : " WHERE " + Listed(key, " = ?", " AND ", values);
}

// Where a key has lost its columns on the way, every row would be changed.
QString WhereKeyIs(const Fields& key, Values& values)
{
    if (key.empty())
        throw Error(ErrorNumber::InvalidCall, "A change needs the key of its rows");
    return Where(key, values);
}

} // namespace

qint64 Connection::Run(const QString& sql, const Values& values, const RowHandler& onRow)
{
    QString& translation = m_translations[sql];
    if (translation.isEmpty())
        translation = CleanSQL(sql, Dialect());
    // A copy, since the handler's own statements may move the table's entries.
    return m_engine->Run(QString(translation), values, onRow);
}

qint64 Connection::Execute(const QString& sql, const Values& values)
{
    return Run(sql, values, {});
}

void Connection::ForEach(const QString& sql, const Values& values, const RowHandler& onRow)
{
    Run(sql, values, onRow);
}

Rows Connection::Query(const QString& sql, const Values& values)
{
    Rows rows;
    Run(sql, values, [&](const Row& row) { rows.push_back(row); });
    return rows;
}

Value Connection::QueryValue(const QString& sql, const Values& values)
{
    const Rows rows = Query(sql, values);
    return rows.empty() ? Value() : rows.front().At(0);
}

void Connection::Insert(const QString& table, const Fields& fields)
{
    Values values;
    const QString columns = Listed(fields, "", ", ", values);
    const QString marks = QStringList(qsizetype(fields.size()), "?").join(", ");
    Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ')', values);
}

qint64 Connection::Update(const QString& table, const Fields& fields, const Fields& key)
{
    Values values;
    QString sql = "UPDATE " + table + " SET " + Listed(fields, " = ?", ", ", values);
    sql += WhereKeyIs(key, values);
    return Execute(sql, values);
}

qint64 Connection::Delete(const QString& table, const Fields& key)
{
    Values values;
    const QString sql = "DELETE FROM " + table + WhereKeyIs(key, values);
    return Execute(sql, values);
}

Rows Connection::Select(const QString& table, const Fields& key)
{
    Values values;
    const QString sql = "SELECT * FROM " + table + Where(key, values);
    return Query(sql, values);
}

Transaction::Transaction(Connection& connection) : m_engine(*connection.m_engine)
{
    m_engine.Begin();
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_engine.Rollback();
    } catch (const Error&) {
        // The failure that led here has made the engine roll back already, or cut the connection.
    }
}

void Transaction::Commit()
{
    m_engine.Commit();
    m_open = false;
}
