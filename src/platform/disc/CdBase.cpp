#include "platform/disc/CdBase.h"

#include "platform/disc/Drive.h"
#include "platform/network/Http.h"

#include <QDeadlineTimer>

namespace {

QByteArray Fetch(const QUrl& request, const QDeadlineTimer& deadline)
{
    const HttpResult result = HttpGet(request, std::chrono::milliseconds(deadline.remainingTime()));
    switch (result.Outcome) {
    case HttpOutcome::BadAddress:
        throw LookupFailure{LookupProblem::BadAddress};
    case HttpOutcome::Failed:
        throw LookupFailure{LookupProblem::Unreachable, result.Problem};
    case HttpOutcome::TimedOut:
        throw LookupFailure{LookupProblem::TimedOut};
    case HttpOutcome::TooLarge:
        throw LookupFailure{LookupProblem::Malformed, result.Problem};
    case HttpOutcome::Answered:
        break;
    }
    if (!result.Succeeded())
        throw LookupFailure{LookupProblem::Refused, result.Problem};
    return result.Body;
}

} // namespace

CdBase::CdBase(QString device, CddbClient client, std::chrono::milliseconds timeOut)
    : m_device(std::move(device)), m_client(std::move(client)), m_timeOut(timeOut)
{}

DiscInfo CdBase::Open(const QString& server) const
{
    const std::optional<TableOfContents> disc = ReadTableOfContents(m_device);
    if (!disc)
        throw LookupFailure{LookupProblem::NoDisc};

    const QDeadlineTimer deadline(m_timeOut);
    const auto ask = [&](const QStringList& command) {
        return Fetch(CddbRequest(server, command, m_client), deadline);
    };
    const CddbMatch match = ParseQueryReply(ask(CddbQueryCommand(*disc)));
    const CddbEntry entry = ParseReadReply(ask(CddbReadCommand(match)));

    DiscInfo info{DiscId(*disc), entry.Title, entry.Genre, entry.ExtendedData};
    const QMap<int, int> lengths = PlayingSeconds(*disc);
    for (const auto& [position, seconds] : lengths.asKeyValueRange())
        info.Tracks << DiscTrack{entry.TrackTitles[position], seconds};
    return info;
}

void CdBase::Eject()
{
    EjectDisc(m_device);
}
