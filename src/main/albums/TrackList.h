// One album's tracks in disc and track order, as the grid shows them, and their times.
#pragma once

#include "platform/data/Value.h"

#include <QAbstractTableModel>
#include <QSet>

class TrackList : public QAbstractTableModel {
public:
    enum Column { Disc, Number, Title, Time, Artist, ColumnCount };

    void Show(Rows tracks);

    int Count() const { return int(m_tracks.size()); }
    // The track's whole CDTitles row, counted from 0.
    const Row& Track(int row) const { return m_tracks.at(row); }
    // -1 when there is no such track.
    int RowOf(int disc, int number) const;
    QSet<int> Discs() const;

    qint64 TotalSeconds() const;
    qint64 DiscSeconds(int disc) const;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Count(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Rows m_tracks;
};
