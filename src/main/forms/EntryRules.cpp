#include "main/forms/EntryRules.h"

#include "common/Numbers.h"
#include "decoder/QuenmossDecode.h"

#include <QRegularExpression>

std::optional<int> ParseTime(const QString& typed, TimeUnits units)
{
    static const QRegularExpression Time(R"(^0*([0-9]{0,2})(?::0*([0-5]?[0-9])?(:[0-5]?[0-9]?)?)?\z)");
    // A pasted time brings the blanks around it.
    const QString text = typed.trimmed();
    const QRegularExpressionMatch match = Time.match(text);
    const int first = match.captured(1).toInt();
    if (text.isEmpty() || !match.hasMatch() || first > int(units))
        return std::nullopt;
    if (units == TimeUnits::MinutesAndSeconds && match.hasCaptured(3))
        return std::nullopt;
    return first * 60 + match.captured(2).toInt();
}

QString ValidateTime(const QString& text, TimeUnits units)
{
    const std::optional<int> time = ParseTime(text, units);
    return time ? QString::asprintf("%02d:%02d", *time / 60, *time % 60) : QString();
}

QString PriceText(const Value& price)
{
    return price.IsNull() ? QString() : FormatPrice(price.Cents());
}

bool IsScanText(const QString& text)
{
    constexpr int Length = 48;
    return text.size() == Length || text.trimmed().size() == Length;
}

QString TidyUPCCode(const QString& text)
{
    const QString code = text.trimmed();
    if (IsScanText(text)) {
        QuenmossDecode decoder;
        decoder.SetScanText(code.toStdString());
        return QString::fromStdString(decoder.BarCode());
    }
    return code.size() == UPCLength + 1 && code.startsWith("00") ? code.mid(1) : code;
}
