#include "common/Numbers.h"

#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace {

// DECIMAL(14, 2), as the catalogue declares its prices.
constexpr qint64 MaxCents = 99'999'999'999'999;

} // namespace

int LeadingNumber(const QString& text)
{
    static const QRegularExpression Leading(R"(^\s*([+-]?)0*([0-9]{1,9}))");
    const QRegularExpressionMatch match = Leading.match(text);
    return QString(match.captured(1) + match.captured(2)).toInt();
}

std::optional<int> ParseCount(const QString& text)
{
    bool isNumber = false;
    const int count = text.toInt(&isNumber);
    return isNumber && count >= 0 && count <= std::numeric_limits<qint16>::max() ? std::optional(count)
                                                                                 : std::nullopt;
}

QString FormatCount(qint64 number)
{
    static const QLocale Grouped(QLocale::English, QLocale::UnitedStates);
    return Grouped.toString(number);
}

QString Str(qint64 number)
{
    return QString::asprintf("% lld", number);
}

QString ExtractNumber(const QString& text)
{
    QString kept = text;
    return kept.removeIf([](QChar c) { return c != '.' && (c < '0' || c > '9'); });
}

std::optional<qint64> ParsePrice(const QString& text)
{
    // A comma only groups thousands, and a blank nothing: "12,50" and "12 50" are refused, not read as 1250.
    static const QRegularExpression OuterBlanks("(?<![0-9., ]) +| +(?![0-9., ])");
    static const QRegularExpression Amount(
        R"(^(?:-?\$?|\$-)(?=\.?[0-9])(?:[0-9]{0,12}|[0-9]{1,3}(?:,[0-9]{3}){1,3})(?:\.[0-9]*)?$)");
    QString amount = QString(text).remove(OuterBlanks);
    if (amount.startsWith('(') && amount.endsWith(')'))
        amount = '-' + amount.mid(1).chopped(1);
    if (!Amount.match(amount).hasMatch())
        return std::nullopt;

    const QString digits = ExtractNumber(amount);
    const qint64 thousandths = QString(digits.section('.', 1) + "000").left(3).toLongLong();
    const qint64 cents = digits.section('.', 0, 0).toLongLong() * 100 + (thousandths + 5) / 10;
    if (cents > MaxCents)
        return std::nullopt;
    return amount.contains('-') ? -cents : cents;
}

QString FormatPrice(qint64 cents)
{
    const qint64 size = std::abs(cents);
    const QString text = '$' + FormatCount(size / 100) + QString::asprintf(".%02lld", size % 100);
    return cents < 0 ? '(' + text + ')' : text;
}
