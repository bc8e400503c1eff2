#include "main/albums/RipFiles.h"

#include "common/Numbers.h"
#include "platform/system/Paths.h"

#include <QFileInfo>

std::optional<RipName> ParseRipName(const QString& fileName)
{
    const QString name = fileName.left(fileName.lastIndexOf('.'));
    const qsizetype blank = name.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    const QString number = name.left(blank);
    const std::optional<int> track = ParseCount(number.endsWith('.') ? number.chopped(1) : number);
    if (!track)
        return std::nullopt;
    return RipName{*track, name.mid(blank + 1)};
}

bool IsGenericTitle(const QString& title)
{
    return title.contains("Track ", Qt::CaseInsensitive);
}

QStringList RipFiles(const QString& folder)
{
    const QString found = folder.isEmpty() ? folder : WithSeparator(FindPath(folder));
    if (found.isEmpty())
        return {};
    QStringList paths;
    for (const QString& name : ListFiles(found, "*.mp3")) {
        if (!name.startsWith('.'))
            paths << found + name;
    }
    return paths;
}

QString GetTrackFileName(const QString& folder, int trackNumber)
{
    for (const QString& path : RipFiles(folder)) {
        const QString name = QFileInfo(path).fileName();
        if (name.front().isDigit() && LeadingNumber(name) == trackNumber)
            return path;
    }
    return {};
}
