#include "common/Texts.h"

QStringList SplitString(const QString& text, int count, QChar delimiter)
{
    QStringList parts = text.split(delimiter);
    parts.resize(count);
    return parts;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines = QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString CompanyWord(const QString& companyName)
{
    return companyName.section(' ', 0, 0);
}

QString CompanyCaption(const QString& companyName)
{
    return QString(companyName).replace(";", " *");
}

QString FoldIntoOneLine(const QString& message)
{
    return QString(message).replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ').replace("  ", " ");
}
