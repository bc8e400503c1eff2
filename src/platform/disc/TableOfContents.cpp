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

QMap<int, int> PlayingSeconds(const TableOfContents& disc)
{
    const int last = int(disc.TrackStarts.size()) - 1;
    QMap<int, int> seconds;
    for (int track = 0; track <= last; ++track) {
        if (disc.DataTracks.contains(track))
            continue;
        int frames = disc.TrackStarts.value(track + 1, disc.LeadOut) - disc.TrackStarts[track];
        if (track + 1 == last && disc.DataTracks.contains(last) && frames > SessionGapFrames)
            frames -= SessionGapFrames;
        seconds[track] = frames / FramesPerSecond;
    }
    return seconds;
}
