#include "common/Version.h"

#include "common/Numbers.h"
#include "common/Texts.h"

Version Version::Parse(const QString& text)
{
    const QStringList parts = SplitString(text, 3, '.');
    return {LeadingNumber(parts[0]), LeadingNumber(parts[1]), LeadingNumber(parts[2])};
}

QString Version::Text() const
{
    return QString::asprintf("%d.%02d.%04d", Major, Minor, Revision);
}
