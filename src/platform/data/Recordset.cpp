#include "platform/data/Recordset.h"

#include "platform/system/Error.h"

#include <QSet>

namespace {

// A key as one text, to look it up in a set.
QString Joined(const Value* key, qsizetype width)
{
    QString text = key[0].Text();
    for (qsizetype column = 1; column < width; ++column)
        text += QChar::Null + key[column].Text();
    return text;
}

} // namespace

void Recordset::Open(Connection& connection, RowSource source, const RowHandler& onRow)
{
    // The list stays as it was until the new one, with its first row, has been read.
    Recordset fresh;
    fresh.m_connection = &connection;
    fresh.m_source = std::move(source);
    const RowSource& from = fresh.m_source;
    QString sql = onRow ? "SELECT * FROM " + from.Table : fresh.SelectKeys();
    if (!from.Where.isEmpty())
        sql += " WHERE " + from.Where;
    if (!from.OrderBy.isEmpty())
        sql += " ORDER BY " + from.OrderBy;
    connection.ForEach(sql, from.WhereValues, [&](const Row& row) {
        for (int column = 0; column < from.Key.size(); ++column)
            fresh.m_keys.push_back(onRow ? row[from.Key[column]] : row.At(column));
        if (onRow)
            onRow(row);
    });
    // Room for a day's additions, so that no save has to move the whole list.
    constexpr std::size_t Spare = 1024;
    if (fresh.m_keys.size() > Spare)
        fresh.m_keys.reserve(fresh.m_keys.size() + Spare);
    fresh.MoveFirst();
    *this = std::move(fresh);
}

int Recordset::RecordCount() const
{
    return IsEmpty() ? 0 : int(m_keys.size() / m_source.Key.size());
}

const Row& Recordset::Current() const
{
    if (m_index < 0)
        throw Error(ErrorNumber::NoCurrentRecord, "No current record");
    return m_current;
}

void Recordset::MoveTo(int position)
{
    while (!IsEmpty() && !Visit(std::clamp(position, 1, RecordCount()) - 1)) {
    }
}

bool Recordset::Reread()
{
    Current();
    Rows rows = m_connection->Select(m_source.Table, KeyAt(m_index));
    if (!rows.empty())
        m_current = std::move(rows.front());
    return !rows.empty();
}

bool Recordset::Step(int direction)
{
    while (m_index + direction >= 0 && m_index + direction < RecordCount()) {
        if (Visit(m_index + direction))
            return true;
    }
    return false;
}

bool Recordset::Find(const QString& criteria, const Values& values, int position)
{
    if (position > RecordCount())
        return false;
    const qsizetype width = m_source.Key.size();
    QSet<QString> matches;
    m_connection->ForEach(SelectKeys() + " WHERE " + criteria, values,
                          [&](const Row& row) { matches.insert(Joined(&row.At(0), width)); });

    for (int index = std::max(position, 1) - 1; !matches.isEmpty() && index < RecordCount();) {
        if (!matches.contains(Joined(&m_keys[index * width], width)))
            ++index;
        else if (Visit(index))
            return true;
    }
    return false;
}

void Recordset::AddNew(const Fields& fields, const std::function<void()>& alongside)
{
    Write(RecordCount(), fields, alongside);
}

void Recordset::Update(const Fields& fields, const std::function<void()>& alongside)
{
    Current();
    Write(m_index, fields, alongside);
}

// The index just past the list's end stands for a new row.
void Recordset::Write(int index, const Fields& fields, const std::function<void()>& alongside)
{
    const bool isNew = index == RecordCount();
    Fields key; // as it will be
    for (const QString& column : std::as_const(m_source.Key)) {
        const auto written = std::ranges::find(fields, column, &Fields::value_type::first);
        key.emplace_back(column, written != fields.end() ? written->second : m_current[column]);
    }

    Transaction transaction(*m_connection);
    if (isNew)
        m_connection->Insert(m_source.Table, fields);
    const bool isMissed =
        !isNew && !fields.empty() && m_connection->Update(m_source.Table, fields, KeyAt(index)) == 0;
    Rows stored = m_connection->Select(m_source.Table, key);
    if (isMissed || stored.empty())
        throw Error(ErrorNumber::RecordDeleted, "Record is deleted");
    if (alongside)
        alongside();
    transaction.Commit();

    if (isNew)
        m_keys.resize(m_keys.size() + key.size());
    std::ranges::transform(key, m_keys.begin() + index * std::ssize(key), &Fields::value_type::second);
    m_current = std::move(stored.front());
    m_index = index;
}

void Recordset::Delete()
{
    Current();
    const int position = AbsolutePosition();
    Transaction transaction(*m_connection); // takes its turn like any other write
    m_connection->Delete(m_source.Table, KeyAt(m_index));
    transaction.Commit();
    Drop(m_index);
    MoveTo(position);
}

// Makes the row current, or drops it from the list when it no longer exists.
bool Recordset::Visit(int index)
{
    Rows rows = m_connection->Select(m_source.Table, KeyAt(index));
    if (rows.empty()) {
        Drop(index);
        return false;
    }
    m_current = std::move(rows.front());
    m_index = index;
    return true;
}

void Recordset::Drop(int index)
{
    const auto first = m_keys.begin() + index * m_source.Key.size();
    m_keys.erase(first, first + m_source.Key.size());
    if (index <= m_index)
        --m_index;
}

Fields Recordset::KeyAt(int index) const
{
    Fields key;
    auto value = m_keys.begin() + index * m_source.Key.size();
    for (const QString& column : m_source.Key)
        key.emplace_back(column, *value++);
    return key;
}

QString Recordset::SelectKeys() const
{
    return "SELECT [" + m_source.Key.join("], [") + "] FROM " + m_source.Table;
}
