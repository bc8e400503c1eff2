// GoogleTest, taught to print Qt's values. Every test includes this in place of gtest.h.
#pragma once

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QTime& time, std::ostream* out)
{
    *out << time.toString().toStdString();
}

inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

inline testing::AssertionResult Contains(const QString& text, const QString& piece)
{
    return testing::AssertionResult(text.contains(piece))
           << "looking for \"" << piece << "\" in \"" << text << '"';
}
