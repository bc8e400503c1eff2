// The main window's second tab: the grid of the album's tracks, their times, and the entry fields.
#pragma once

#include "main/albums/RecordTab.h"
#include "main/albums/TrackList.h"

namespace Ui {
class TracksTab;
}
class TrackPlayer;

class TracksTab : public RecordTab {
    Q_OBJECT

public:
    // `onArtistLeft` runs when the focus leaves the last field of an open entry.
    TracksTab(BrowseForm& form, Form::Handler onArtistLeft);
    ~TracksTab() override;

    void LoadLists();
    // Shows the album's tracks; new ones join that album. While it is the same album, the
    // highlight goes to the current record.
    void LoadTracks(const QString& cdNumber, const QString& upcCode);
    const TrackList& Tracks() const { return m_tracks; }
    TrackPlayer& Player() const { return *MMControl1; }

    // The grid's row, counted from 0; -1 when there are no tracks.
    int HighlightedRow() const;
    void Highlight(int row);
    // Makes the highlighted track the current record; false when it is gone.
    bool FindHighlighted();

    Recordset& Records() override { return m_trackRecordset; }
    QWidget* PrepareNew() override;
    QWidget* PrepareModify() override;
    void Save() override;

signals:
    void ModifyRequested();

private:
    void SetUpGrid();
    void ShowTimes();
    void ShowTrackFields(bool visible);

    const std::unique_ptr<Ui::TracksTab> ui;
    CompletionList* const lstArtist;
    TrackPlayer* const MMControl1;
    TrackList m_tracks;
    Recordset m_trackRecordset;
    QString m_cdNumber;
    QString m_upcCode;
};
