#include "main/albums/RipFiles.h"

#include "common/Numbers.h"
#include "platform/system/Paths.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// The name without its extension. Where it has underscores and no blanks, they stand for blanks.
QString BaseName(const QString& fileName)
{
    QString name = fileName.left(fileName.lastIndexOf('.'));
    return name.contains(' ') ? name : name.replace('_', ' ');
}

// The disc prefix with its separator, such as "2-"; empty when there is none.
QString DiscPrefix(const QString& name, const QStringList& folderNames)
{
    static const QRegularExpression TwoNumbers("^([0-9]{1,2}(?: - |[-._ ]))([0-9]{1,3})(?:[-._ ]|$)");
    const QRegularExpressionMatch match = TwoNumbers.match(name);
    if (!match.hasMatch())
        return {};
    // In "07-99 Luftballons" the second number is the title's. It is a track's where another file has the
    // same prefix and another number.
    const QString prefix = match.captured(1);
    const QString second = match.captured(2);
    bool allHaveTwoNumbers = true;
    for (const QString& otherName : folderNames) {
        const QRegularExpressionMatch other = TwoNumbers.match(BaseName(otherName));
        if (other.captured(1) == prefix && other.captured(2) != second)
            return prefix;
        allHaveTwoNumbers = allHaveTwoNumbers && (other.hasMatch() || !otherName.front().isDigit());
    }
    // A disc of one track, among files that are all named alike.
    const bool looksLikeTrack = second.size() == 2 && (second.startsWith('0') || prefix.size() == 2);
    return allHaveTwoNumbers && looksLikeTrack && !prefix.endsWith(' ') ? prefix : QString();
}

} // namespace

std::optional<RipName> ParseRipName(const QString& fileName, const QStringList& folderNames)
{
    static const QRegularExpression NumberAndTitle(
        "^([0-9]+)(?:(?:"
        "[.)]?[ _]+[-–—](?:[ _]+|$)" // a dash that stands free
        "|(?=[.]{3}[^.])"            // nothing before an ellipsis, which is the title's
        "|[-–—._) ]"                 // a single mark
        ")(.*))?");
    // A disc has at most 99 tracks, so "203 Title" is the third track of disc 2.
    static const QRegularExpression DiscAndTrack("^[1-9][0-9]{2}$");
    // "2-01_Title" is the first track of disc 2, whatever the other files of the folder are called.
    static const QRegularExpression DiscDashTrack("^[1-9][0-9]?-[0-9]{2}_");
    const QString name = BaseName(fileName);
    const QString prefix = DiscDashTrack.match(fileName).hasMatch() ? name.left(name.indexOf('-') + 1)
                                                                    : DiscPrefix(name, folderNames);
    const QRegularExpressionMatch match = NumberAndTitle.match(name.mid(prefix.size()));
    const std::optional<int> track = ParseCount(match.captured(1));
    if (!track)
        return std::nullopt;
    const QString title = match.captured(2).trimmed();
    if (prefix.isEmpty() && DiscAndTrack.match(match.captured(1)).hasMatch() && *track % 100 != 0)
        return RipName{*track % 100, title, *track / 100};
    return RipName{*track, title, prefix.isEmpty() ? 1 : LeadingNumber(prefix)};
}

bool IsGenericTitle(const QString& title)
{
    static const QRegularExpression TrackAndNumber(R"(\Atrack ?[0-9]+\z)",
                                                   QRegularExpression::CaseInsensitiveOption);
    return TrackAndNumber.match(title).hasMatch();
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

QMap<QString, RipName> RipNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();

    QMap<QString, RipName> parsed;
    for (qsizetype at = 0; at < paths.size(); ++at) {
        if (const std::optional<RipName> name = ParseRipName(names[at], names))
            parsed[paths[at]] = *name;
    }
    return parsed;
}

QMap<QString, RipName> TracksOfDisc(const QStringList& paths, int disc, bool isShared)
{
    QMap<QString, RipName> tracks = RipNames(paths);
    QSet<int> discs;
    for (const RipName& track : std::as_const(tracks))
        discs << track.DiscNumber;
    if (isShared || discs.size() > 1)
        tracks.removeIf([disc](QMap<QString, RipName>::iterator track) { return track->DiscNumber != disc; });
    return tracks;
}

QStringList SharingATrackNumber(const QMap<QString, RipName>& tracks)
{
    QHash<int, int> files;
    for (const RipName& track : tracks) {
        if (!track.Title.isEmpty())
            ++files[track.TrackNumber];
    }
    QStringList sharing;
    for (const auto& [path, track] : tracks.asKeyValueRange()) {
        if (!track.Title.isEmpty() && files.value(track.TrackNumber) > 1)
            sharing << path;
    }
    return sharing;
}

QString GetTrackFileName(const QString& folder, int disc, int trackNumber, bool isShared)
{
    const QStringList paths = RipFiles(folder);
    const QMap<QString, RipName> tracks = TracksOfDisc(paths, disc, isShared);
    for (const QString& path : paths) {
        if (tracks.contains(path) && tracks[path].TrackNumber == trackNumber)
            return path;
    }
    return {};
}
