#include "main/updates/VersionFile.h"

#include "common/Texts.h"

#include <QRegularExpression>

namespace {

enum Item { ReleasedItem, DownloadItem, InstructionsItem, ReportItem, OldestItem, PageItem, SecondPageItem };

// A number without a point is more likely a count or an error code.
bool IsVersion(const QString& text)
{
    static const QRegularExpression Form(R"(^[0-9]{1,9}(\.[0-9]{1,9}){1,2}$)");
    return Form.match(text).hasMatch();
}

} // namespace

std::optional<VersionFile> VersionFile::Parse(const QString& text)
{
    QStringList items = SplitLines(text).value(0).split('\t');
    for (QString& item : items)
        item = item.trimmed();
    if (!IsVersion(items.first()))
        items.removeFirst();
    if (!IsVersion(items.value(ReleasedItem)))
        return std::nullopt;
    return VersionFile{.Released = Version::Parse(items[ReleasedItem]),
                       .Download = items.value(DownloadItem),
                       .Instructions = items.value(InstructionsItem),
                       .Report = items.value(ReportItem),
                       .OldestEntitled = Version::Parse(items.value(OldestItem)),
                       .ProductPage = items.value(items.size() > SecondPageItem ? SecondPageItem : PageItem)};
}
