#include "common/Texts.h"

QStringList SplitString(const QString& text, int count, QChar delimiter)
{
    QStringList parts = text.split(delimiter);
    parts.resize(count);
    return parts;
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
