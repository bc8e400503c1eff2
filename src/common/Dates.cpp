#include "common/Dates.h"

#include <QRegularExpression>

namespace {

// 0 when the word names no month. Three letters are enough.
int MonthNamed(const QString& word)
{
    for (int month = 1; month <= MonthNames().size() && word.size() >= 3; ++month) {
        if (MonthNames()[month - 1].startsWith(word, Qt::CaseInsensitive))
            return month;
    }
    return 0;
}

// 0, which no date has, when the text is no year.
int FullYear(const QString& text)
{
    constexpr int FirstOfLastCentury = 50;
    const int year = text.toInt();
    if (text.size() <= 2)
        return year + (year < FirstOfLastCentury ? 2000 : 1900);
    return text.size() == 4 && year >= 1000 ? year : 0;
}

} // namespace

const QStringList& MonthNames()
{
    static const QStringList Names{"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    return Names;
}

QDate ParseDate(const QString& text, QDate today)
{
    static const QRegularExpression Separators("[-/., ]+");
    static const QRegularExpression Digits("^[0-9]{1,4}$");
    QStringList parts = text.split(Separators, Qt::SkipEmptyParts);
    if (parts.size() < 2 || parts.size() > 3)
        return {};

    // Bring every form into the order month, day, year.
    if (parts.size() == 3 && parts[0].size() == 4 && Digits.match(parts[0]).hasMatch())
        parts.move(0, 2);
    else if (MonthNamed(parts[1]))
        parts.move(1, 0);
    if (const int month = MonthNamed(parts[0]))
        parts[0] = QString::number(month);
    if (parts.size() == 2 && parts[1].size() == 4)
        parts.insert(1, "1");
    else if (parts.size() == 2)
        parts << QString::number(today.year());

    if (parts.filter(Digits).size() != parts.size())
        return {};
    return {FullYear(parts[2]), parts[0].toInt(), parts[1].toInt()};
}

QString FormatDate(QDate date)
{
    return date.isValid() ? QString::asprintf("%02d/%02d/%04d", date.month(), date.day(), date.year())
                          : QString();
}

QString FormatDateField(const QString& text, QDate today)
{
    return FormatDate(ParseDate(text, today));
}

QString FormatLongTime(QTime time)
{
    return time.toString("h:mm:ss AP");
}

QString FormatSeconds(qint64 seconds, ShowZero showZero)
{
    return FormatTime(seconds, showZero, ShowZeroHours::No);
}

QString FormatTime(qint64 seconds, ShowZero showZero, ShowZeroHours showZeroHours)
{
    if (seconds <= 0)
        return showZero == ShowZero::Yes ? QString("0:00") : QString();
    const qint64 hours = seconds / 3600;
    const QString rest = QString::asprintf("%02lld:%02lld", seconds / 60 % 60, seconds % 60);
    return hours > 0 || showZeroHours == ShowZeroHours::Yes ? QString::number(hours) + ':' + rest : rest;
}
