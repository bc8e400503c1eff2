#include "platform/disc/Cddb.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

enum ReplyCode {
    ExactMatch = 200,
    NothingFound = 202,
    ListFollows = 210,
    InexactMatchesFollow = 211,
    FirstRefusal = 400,
    EntryNotFound = 401,
    LastRefusal = 599,
};

constexpr qsizetype CodeLength = 3;
constexpr qsizetype LongestDetail = 200;

// Level 6 promises UTF-8, but servers pass old entries on as they were typed.
QString Decoded(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    QString text = utf8.hasError() ? QString::fromLatin1(bytes) : decoded;
    std::ranges::replace_if(
        text, [](QChar c) { return c.category() == QChar::Other_Control; }, QChar(' '));
    return text;
}

// A line break or tab becomes a blank: the catalogue's fields are single lines.
QString Unescaped(const QString& value)
{
    QString text;
    for (qsizetype at = 0; at < value.size(); ++at) {
        const QChar escaped = value[at] == '\\' && at + 1 < value.size() ? value[at + 1] : QChar();
        if (escaped == 'n' || escaped == 't' || escaped == '\\') {
            text += escaped == '\\' ? '\\' : ' ';
            ++at;
        } else {
            text += value[at];
        }
    }
    return text.trimmed();
}

// A status line that starts with a code and, for some codes, further lines closed by a lone full stop.
class Reply {
public:
    explicit Reply(const QByteArray& bytes) : m_lines(QByteArray(bytes).replace("\r\n", "\n").split('\n'))
    {
        m_status = Decoded(m_lines.takeFirst()).trimmed();
        static const QRegularExpression startsWithCode("^[0-9]{3}( |$)");
        if (!m_status.contains(startsWithCode))
            Fail(LookupProblem::Malformed);
    }

    int Code() const { return m_status.left(CodeLength).toInt(); }
    QString Words() const { return m_status.mid(CodeLength); }

    QList<QByteArray> Body() const
    {
        const qsizetype end = m_lines.indexOf(".");
        if (end < 0)
            Fail(LookupProblem::Malformed);
        return m_lines.first(end);
    }

    [[noreturn]] void Fail(LookupProblem problem) const
    {
        throw LookupFailure{problem, m_status.left(LongestDetail)};
    }

    [[noreturn]] void FailOnCode() const
    {
        const bool refused = Code() >= FirstRefusal && Code() <= LastRefusal;
        Fail(refused ? LookupProblem::Refused : LookupProblem::Malformed);
    }

private:
    QList<QByteArray> m_lines;
    QString m_status;
};

CddbMatch MatchIn(const QString& line, const Reply& reply)
{
    static const QRegularExpression pattern("^ *([A-Za-z0-9]+) +([0-9A-Fa-f]{8})( |$)");
    const QRegularExpressionMatch found = pattern.match(line);
    if (!found.hasMatch())
        reply.Fail(LookupProblem::Malformed);
    return {found.captured(1), found.captured(2)};
}

// A long value goes on over several lines with the same keyword, and may break inside a letter or escape.
QMap<QString, QString> FieldsOf(const QList<QByteArray>& lines)
{
    QMap<QByteArray, QByteArray> joined;
    for (const QByteArray& line : lines) {
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            joined[line.first(equals)] += line.sliced(equals + 1);
    }
    QMap<QString, QString> fields;
    for (const auto& [keyword, value] : joined.asKeyValueRange())
        fields[QString::fromLatin1(keyword)] = Unescaped(Decoded(value));
    return fields;
}

QString AsArguments(const QStringList& words)
{
    static const QRegularExpression blanks("\\s");
    QStringList encoded;
    for (QString word : words)
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(word.replace(blanks, "_")));
    return encoded.join('+');
}

} // namespace

QStringList CddbQueryCommand(const TableOfContents& disc)
{
    QStringList command{"cddb", "query", DiscId(disc), QString::number(disc.TrackStarts.size())};
    for (const int start : disc.TrackStarts)
        command << QString::number(start);
    return command << QString::number(disc.LeadOut / FramesPerSecond);
}

QStringList CddbReadCommand(const CddbMatch& match)
{
    return {"cddb", "read", match.Category, match.DiscId};
}

QUrl CddbRequest(const QString& server, const QStringList& command, const CddbClient& client)
{
    const QString typed = server.trimmed();
    QUrl address(typed.contains("://") ? typed : "https://" + typed);
    if (!address.isValid())
        return {};
    if (address.path().isEmpty() || address.path() == "/")
        address.setPath("/~cddb/cddb.cgi");

    const QString host = client.UserAddress.section('@', 1);
    const QStringList hello{client.UserAddress.section('@', 0, 0), host.isEmpty() ? "localhost" : host,
                            client.Program, client.Version};
    address.setQuery("cmd=" + AsArguments(command) + "&hello=" + AsArguments(hello) + "&proto=6");
    return address;
}

CddbMatch ParseQueryReply(const QByteArray& bytes)
{
    const Reply reply(bytes);
    switch (reply.Code()) {
    case ExactMatch:
        return MatchIn(reply.Words(), reply);
    case ListFollows:
    case InexactMatchesFollow:
        if (const QList<QByteArray> matches = reply.Body(); !matches.isEmpty())
            return MatchIn(Decoded(matches.first()), reply);
        [[fallthrough]];
    case NothingFound:
        reply.Fail(LookupProblem::NoMatch);
    default:
        reply.FailOnCode();
    }
}

CddbEntry ParseReadReply(const QByteArray& bytes)
{
    const Reply reply(bytes);
    if (reply.Code() == EntryNotFound)
        reply.Fail(LookupProblem::NoMatch);
    if (reply.Code() != ListFollows)
        reply.FailOnCode();

    const QMap<QString, QString> fields = FieldsOf(reply.Body());
    CddbEntry entry{.Title = fields["DTITLE"], .Genre = fields["DGENRE"], .ExtendedData = fields["EXTD"]};
    if (entry.Title.isEmpty())
        reply.Fail(LookupProblem::Malformed);
    // In front, so that the server's own field counts before anything that the notes say.
    if (!fields["DYEAR"].isEmpty())
        entry.ExtendedData = ("YEAR: " + fields["DYEAR"] + ' ' + entry.ExtendedData).trimmed();

    static const QRegularExpression trackKeyword("^TTITLE([0-9]{1,2})$");
    for (const auto& [keyword, value] : fields.asKeyValueRange()) {
        if (const QRegularExpressionMatch track = trackKeyword.match(keyword); track.hasMatch())
            entry.TrackTitles[track.captured(1).toInt()] = value;
    }
    return entry;
}
