#include "platform/data/Value.h"

#include "platform/system/Error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

template <class Whole>
Whole Rounded(double number)
{
    constexpr double Exact = 9e15; // whole numbers up to here are exact in a double
    constexpr double Limit = std::min(Exact, double(std::numeric_limits<Whole>::max()));
    return std::isnan(number) ? 0 : Whole(std::clamp(std::round(number), -Limit, Limit));
}

struct AsText {
    QString operator()(std::monostate) const { return {}; }
    QString operator()(qint64 number) const { return QString::number(number); }
    QString operator()(double number) const { return QString::number(number, 'g', 15); }
    QString operator()(const QString& text) const { return text; }
    QString operator()(QDate date) const { return date.toString(Qt::ISODate); }
    QString operator()(QTime time) const { return time.toString(Qt::ISODate); }
    QString operator()(Money money) const { return QString::number(double(money.Cents) / 100, 'f', 2); }
};

} // namespace

QString Value::Text() const
{
    return std::visit(AsText(), m_value);
}

int Value::Int() const
{
    return Rounded<int>(Real());
}

double Value::Real() const
{
    if (const auto* whole = std::get_if<qint64>(&m_value))
        return double(*whole);
    if (const auto* real = std::get_if<double>(&m_value))
        return *real;
    return Text().toDouble();
}

bool Value::Bool() const
{
    const auto* text = std::get_if<QString>(&m_value);
    return Real() != 0 || (text && text->compare("true", Qt::CaseInsensitive) == 0);
}

QDate Value::Date() const
{
    if (const auto* date = std::get_if<QDate>(&m_value))
        return *date;
    return QDate::fromString(Text().left(10), Qt::ISODate);
}

QTime Value::Time() const
{
    if (const auto* time = std::get_if<QTime>(&m_value))
        return *time;
    // H:MM or H:MM:SS, possibly behind a date.
    const QString text = Text();
    const auto parts = QStringView(text).mid(text.lastIndexOf(' ') + 1).split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    return {parts[0].toInt(), parts[1].toInt(), parts.size() == 3 ? parts[2].left(2).toInt() : 0};
}

qint64 Value::Cents() const
{
    if (const auto* money = std::get_if<Money>(&m_value))
        return money->Cents;
    return Rounded<qint64>(Real() * 100);
}

Fields operator+(Fields fields, const Fields& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

int Row::IndexOf(QAnyStringView column) const
{
    for (int index = 0; index < m_columns.size(); ++index) {
        const QString& name = m_columns[index];
        if (name.size() == column.size() && QAnyStringView::compare(name, column, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

const Value& Row::operator[](QAnyStringView column) const
{
    const int index = IndexOf(column);
    if (index < 0)
        throw Error(ErrorNumber::ItemNotFound, "There is no column '" + column.toString() + "'");
    return m_values[index];
}

Value Row::Get(QAnyStringView column) const
{
    const int index = IndexOf(column);
    return index < 0 ? Value() : m_values[index];
}

Fields ColumnsOf(const Row& row, const QStringList& columns)
{
    Fields fields;
    for (const QString& column : columns)
        fields.emplace_back(column, row[column]);
    return fields;
}
