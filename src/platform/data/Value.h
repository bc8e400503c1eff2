// What goes into a statement and what comes out of it.
#pragma once

#include <QAnyStringView>
#include <QDate>
#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct Money {
    qint64 Cents = 0;
    bool operator==(const Money&) const = default;
};

// One column of one row. The readers convert, because engines differ in what they hand back;
// Null, and anything else that has no such reading, gives an empty text, 0, false or an invalid date.
class Value {
public:
    using Storage = std::variant<std::monostate, qint64, double, QString, QDate, QTime, Money>;

    Value() = default;                                            // Null
    Value(std::integral auto number) : m_value(qint64(number)) {} // yes/no is 1 or 0
    Value(double number) : m_value(number) {}
    Value(QString text) : m_value(std::move(text)) {}
    template <std::size_t N>
    Value(const char (&text)[N]) : m_value(QString(text))
    {}
    Value(QDate date) : m_value(date.isValid() ? Storage(date) : Storage()) {}
    Value(QTime time) : m_value(time.isValid() ? Storage(time) : Storage()) {}
    Value(Money money) : m_value(money) {}
    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value())
    {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    // Dates read YYYY-MM-DD, times HH:MM:SS, money 1234.50.
    QString Text() const;
    int Int() const;
    double Real() const;
    bool Bool() const;
    QDate Date() const;
    QTime Time() const;
    qint64 Cents() const;

    const Storage& Stored() const { return m_value; }
    bool operator==(const Value&) const = default;

private:
    Storage m_value;
};

using Values = std::vector<Value>;

// Column names, without brackets, and the values to store in them.
using Fields = std::vector<std::pair<QString, Value>>;
Fields operator+(Fields fields, const Fields& more);

// Columns are found by name, ignoring case and without brackets, or by position.
class Row {
public:
    Row() = default;
    explicit Row(const QStringList& columns) : m_columns(columns), m_values(columns.size()) {}

    // Throws ItemNotFound for a missing column.
    const Value& operator[](QAnyStringView column) const;
    // A missing column reads as Null.
    Value Get(QAnyStringView column) const;
    bool Has(QAnyStringView column) const { return IndexOf(column) >= 0; }
    // -1 for a missing column.
    int IndexOf(QAnyStringView column) const;

    const QStringList& Columns() const { return m_columns; }
    const Value& At(int position) const { return m_values.at(position); }
    void Set(int position, Value value) { m_values.at(position) = std::move(value); }

private:
    QStringList m_columns;
    Values m_values;
};

using Rows = std::vector<Row>;

// The named columns of a row, for storing in another.
Fields ColumnsOf(const Row& row, const QStringList& columns);
