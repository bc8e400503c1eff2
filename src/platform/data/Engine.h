// What a Connection needs of a database engine.
#pragma once

#include "platform/data/CleanSQL.h"
#include "platform/data/Value.h"

#include <functional>

// The row lives until the handler returns. The handler may run other statements.
using RowHandler = std::function<void(const Row&)>;

// Failures are thrown as Error, with the number that says what kind they are.
class Engine {
public:
    virtual ~Engine() = default;

    virtual SQLType Dialect() const = 0;

    // Runs one statement, already in the engine's dialect, with a value for each "?". Returns the
    // number of rows that it inserted, deleted or, for an update, matched. `onRow` may be empty.
    virtual qint64 Run(const QString& sql, const Values& values, const RowHandler& onRow) = 0;

    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};
