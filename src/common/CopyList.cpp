#include "common/CopyList.h"

#include "platform/system/Error.h"

#include <QRegularExpression>

namespace {

QString Quoted(QString path)
{
    static const QRegularExpression Special(R"([,"\r\n]|^[ \t]|[ \t]$)");
    return path.contains(Special) ? '"' + path.replace("\"", "\"\"") + '"' : path;
}

QString Unquoted(const QString& field)
{
    return field.startsWith('"') ? field.mid(1).chopped(1).replace("\"\"", "\"") : field;
}

} // namespace

QString FormatCopyList(const CopyList& list)
{
    QString text;
    for (const FileCopy& copy : list)
        text += Quoted(copy.Source) + ", " + Quoted(copy.Destination) + "\r\n";
    return text;
}

CopyList ParseCopyList(const QString& text)
{
    static const QString Field = R"([ \t]*+("(?:[^"]|"")++"|[^",\r\n](?:[ \t]*+[^, \t\r\n])*+)[ \t]*+)";
    static const QRegularExpression Line(R"(\G(?:)" + Field + ',' + Field + R"(|[ \t]*+)(?:[\r\n]++|\z))");

    CopyList list;
    qsizetype read = 0;
    for (const QRegularExpressionMatch& line : Line.globalMatch(text)) {
        if (line.hasCaptured(1))
            list << FileCopy{Unquoted(line.captured(1)), Unquoted(line.captured(2))};
        read = line.capturedEnd();
    }
    if (read < text.size())
        throw Error(ErrorNumber::InputPastEnd, "A line of the copy list is not a source and a destination");
    return list;
}
