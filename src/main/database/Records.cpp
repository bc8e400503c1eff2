#include "main/database/Records.h"

#include "platform/system/Error.h"

#include <QTextBoundaryFinder>

namespace {

constexpr std::pair<Article, QStringView> Articles[] = {{Article::A, u"A "}, {Article::The, u"The "}};

QString MakerDigits(const QString& upcCode)
{
    if (upcCode.startsWith('0'))
        return upcCode.mid(1, 5);
    if (upcCode.startsWith('6') || upcCode.startsWith('7') || upcCode.startsWith('8'))
        return upcCode.left(6);
    return {};
}

// An invalid time is stored as Null.
Fields LengthColumns(QTime trackTime, QTime newTrackTime)
{
    return {{"TrackTime", trackTime}, {"NewTrackTime", newTrackTime}};
}

} // namespace

Fields TitleFields(const QString& title)
{
    for (const auto& [article, text] : Articles) {
        if (title.startsWith(text, Qt::CaseInsensitive))
            return {{"ArticleTitle", int(article)}, {"Title", title.mid(text.size())}};
    }
    return {{"ArticleTitle", Value()}, {"Title", title}};
}

QString FullTitle(const Value& articleTitle, const QString& title)
{
    for (const auto& [article, text] : Articles) {
        if (articleTitle.Int() == int(article))
            return text.toString() + title;
    }
    return title;
}

QString FullTitle(const Row& row)
{
    return FullTitle(row.Get("ArticleTitle"), row.Get("Title").Text());
}

QString FullTitleSQL()
{
    QString sql = "CASE ArticleTitle";
    for (const auto& [article, text] : Articles)
        sql += QString(" WHEN %1 THEN '%2' & Title").arg(int(article)).arg(text);
    return sql + " ELSE Title END";
}

bool IsBlankTapeRow(const Row& track)
{
    return track["SelectionName"].Text() == BlankTape && track["SelectionArtist"].Text().isEmpty();
}

std::optional<int> TrackSeconds(const Value& trackTime, const Value& newTrackTime)
{
    if (const QTime time = newTrackTime.Time(); time.isValid())
        return QTime(0, 0).secsTo(time);
    if (const QTime time = trackTime.Time(); time.isValid())
        return time.hour() * 60 + time.minute();
    return std::nullopt;
}

std::optional<int> TrackSeconds(const Row& row)
{
    return TrackSeconds(row.Get("TrackTime"), row.Get("NewTrackTime"));
}

QString FittedToField(const QString& text, qsizetype size)
{
    if (text.size() <= size)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(size);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.first(std::max<qsizetype>(characters.position(), 0)).trimmed();
}

Fields TrackTimeFieldsOfSeconds(int seconds)
{
    const QTime length = QTime(0, 0).addSecs(seconds);
    return LengthColumns(length.hour() > 0 ? length : QTime(length.minute(), length.second()), length);
}

Fields TrackTimeFieldsOfSixtieths(Sixtieths length)
{
    const int seconds = int(length.count() / 60);
    return LengthColumns(QTime(seconds / 60, seconds % 60, int(length.count() % 60)),
                         QTime(0, 0).addSecs(seconds));
}

Fields TrackTimeFieldsOfTrueTime(QTime length)
{
    return LengthColumns({}, length);
}

QString GetManufacturer(Connection& catalogue, const QString& upcCode)
{
    // A first character that is no digit has the value 0.
    const QString digits =
        MakerDigits(upcCode.isEmpty() || upcCode[0].isDigit() ? upcCode : '0' + upcCode.mid(1));
    return InProcedure("GetManufacturer", [&] {
        return catalogue.QueryValue("SELECT Manufacturer FROM UPCCodes WHERE MFGCode = ?", {digits}).Text();
    });
}

void SetManufacturer(Connection& catalogue, const QString& name, const QString& upcCode)
{
    const QString digits = MakerDigits(upcCode);
    if (digits.isEmpty())
        return;
    try {
        catalogue.Insert("UPCCodes", {{"MFGCode", digits}, {"Manufacturer", name}});
    } catch (Error& error) {
        error.PassThrough("SetManufacturer");
        if (error.Number() != ErrorNumber::DuplicateKey)
            throw;
    }
}
