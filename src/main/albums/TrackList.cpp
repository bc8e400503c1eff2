#include "main/albums/TrackList.h"

#include "common/Dates.h"
#include "main/database/Records.h"

namespace {

constexpr struct {
    QStringView Heading;
    QStringView Column; // empty for the length
    Qt::AlignmentFlag Alignment;
} Columns[TrackList::ColumnCount] = {
    {u"Disc#", u"DiscNumber", Qt::AlignHCenter},
    {u"Track", u"TrackNumber", Qt::AlignHCenter},
    {u"Selection Name/Track Title", u"SelectionName", Qt::AlignLeft},
    {u"Time", u"", Qt::AlignHCenter},
    {u"Artist Name", u"SelectionArtist", Qt::AlignLeft},
};

} // namespace

void TrackList::Show(Rows tracks)
{
    beginResetModel();
    m_tracks = std::move(tracks);
    endResetModel();
}

int TrackList::RowOf(int disc, int number) const
{
    for (int row = 0; row < Count(); ++row) {
        if (Track(row).Get("DiscNumber").Int() == disc && Track(row).Get("TrackNumber").Int() == number)
            return row;
    }
    return -1;
}

QSet<int> TrackList::Discs() const
{
    QSet<int> discs;
    for (const Row& track : m_tracks)
        discs << track.Get("DiscNumber").Int();
    return discs;
}

qint64 TrackList::TotalSeconds() const
{
    qint64 seconds = 0;
    for (const Row& track : m_tracks)
        seconds += TrackSeconds(track).value_or(0);
    return seconds;
}

qint64 TrackList::DiscSeconds(int disc) const
{
    qint64 seconds = 0;
    for (const Row& track : m_tracks) {
        if (track.Get("DiscNumber").Int() == disc)
            seconds += TrackSeconds(track).value_or(0);
    }
    return seconds;
}

QVariant TrackList::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return headerData(index.column(), Qt::Horizontal, role);
    if (role != Qt::DisplayRole)
        return {};
    const Row& track = Track(index.row());
    return index.column() == Time ? FormatSeconds(TrackSeconds(track).value_or(0))
                                  : track.Get(Columns[index.column()].Column).Text();
}

QVariant TrackList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Columns[section].Alignment | Qt::AlignVCenter);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Columns[section].Heading.toString();
    return {};
}
