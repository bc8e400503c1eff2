#include "main/tools/DiscTitles.h"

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
    const QString keyword = "year:";
    const qsizetype found = extendedData.indexOf(keyword, 0, Qt::CaseInsensitive);
    return found < 0 ? QString() : extendedData.sliced(found + keyword.size()).trimmed().section(' ', 0, 0);
}
