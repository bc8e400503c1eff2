#include "main/tools/DiscTitles.h"

#include <QRegularExpression>

namespace {

qsizetype DividingSlash(const QString& text)
{
    const qsizetype spaced = text.indexOf(" / ");
    return spaced >= 0 ? spaced + 1 : text.indexOf('/');
}

} // namespace

QString ParseArtist(const QString& text)
{
    const qsizetype slash = DividingSlash(text);
    return slash < 0 ? QString("") : text.first(slash).trimmed();
}

QString ParseTitle(const QString& text)
{
    const qsizetype slash = DividingSlash(text);
    return slash < 0 ? text : text.sliced(slash + 1).trimmed();
}

QString ParseYear(const QString& extendedData)
{
    static const QRegularExpression Year(R"(year:\s*([0-9]{4})(?!\w))",
                                         QRegularExpression::CaseInsensitiveOption);
    return Year.match(extendedData).captured(1);
}
