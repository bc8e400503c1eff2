#include "platform/disc/TableOfContents.h"

namespace {

// An enhanced CD's data lies in a second session, behind this much lead-out and lead-in.
constexpr int SessionGapFrames = 11400;

quint32 DigitSum(int number)
{
    quint32 sum = 0;
    for (; number > 0; number /= 10)
        sum += number % 10;
    return sum;
}

} // namespace

QString DiscId(const TableOfContents& disc)
{
    quint32 checksum = 0;
    for (const int start : disc.TrackStarts)
        checksum += DigitSum(start / FramesPerSecond);
    const quint32 seconds = disc.LeadOut / FramesPerSecond - disc.TrackStarts.first() / FramesPerSecond;
    const quint32 id = (checksum % 0xff) << 24 | seconds << 8 | quint32(disc.TrackStarts.size());
    return QString("%1").arg(id, 8, 16, QChar('0'));
}

QList<int> PlayingSeconds(const TableOfContents& disc)
{
    QList<int> bounds = disc.TrackStarts;
    if (!disc.EndsWithData)
        bounds << disc.LeadOut;
    else if (bounds.size() > 1 && bounds.last() - SessionGapFrames > bounds[bounds.size() - 2])
        bounds.last() -= SessionGapFrames;

    QList<int> seconds;
    for (qsizetype end = 1; end < bounds.size(); ++end)
        seconds << (bounds[end] - bounds[end - 1]) / FramesPerSecond;
    return seconds;
}
