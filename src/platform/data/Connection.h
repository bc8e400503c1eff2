// An open database. Statements are written once, Jet-style, with a "?" for every value; each
// passes through CleanSQL on its way to the engine. Failures are thrown as Error.
#pragma once

#include "platform/data/Engine.h"

#include <QHash>

#include <chrono>

// How long a locked file or a silent server is waited for.
inline constexpr std::chrono::milliseconds ConnectionTimeout = std::chrono::seconds(30);

class Connection {
public:
    explicit Connection(std::unique_ptr<Engine> engine) : m_engine(std::move(engine)) {}

    SQLType Dialect() const { return m_engine->Dialect(); }

    // Returns the number of rows affected.
    qint64 Execute(const QString& sql, const Values& values = {});
    // Hands over one row at a time; a file's result is never held in memory.
    void ForEach(const QString& sql, const Values& values, const RowHandler& onRow);
    Rows Query(const QString& sql, const Values& values = {});
    // The first column of the first row; Null when there is no row.
    Value QueryValue(const QString& sql, const Values& values = {});

    // `table` is spelt as in a statement. A `key` names the rows meant by their columns' values;
    // only Select takes an empty one, for all rows.
    void Insert(const QString& table, const Fields& fields);
    qint64 Update(const QString& table, const Fields& fields, const Fields& key);
    qint64 Delete(const QString& table, const Fields& key);
    Rows Select(const QString& table, const Fields& key);

private:
    friend class Transaction;
    qint64 Run(const QString& sql, const Values& values, const RowHandler& onRow);

    std::unique_ptr<Engine> m_engine;
    QHash<QString, QString> m_translations;
};

// Makes the statements run during its life all or nothing: without Commit they are rolled back.
// Transactions do not nest. Show no message box inside one, since others wait for it.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void Commit();

private:
    Engine& m_engine;
    bool m_open = true;
};
