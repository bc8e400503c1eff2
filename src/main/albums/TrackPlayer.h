// The strip of buttons above the track grid, which plays the tracks from the album's MP3 rip.
// A play that starts at a first track goes on through the album's last one.
#pragma once

#include "main/tools/MP3Folders.h"
#include "platform/sound/SoundPlayer.h"

#include <QWidget>

class AppForm;
class QToolButton;
class TracksTab;

class TrackPlayer : public QWidget {
    Q_OBJECT

public:
    TrackPlayer(AppForm& form, TracksTab& grid);

    // For the tracks that the grid now shows. The strip is hidden when the album has no MP3 files;
    // a track that is playing goes on.
    void Open(const QString& cdNumber);
    void Close();

private:
    QToolButton* AddButton(const QString& text, const QString& picture, std::function<void()> handler);
    void EnableButtons();

    void MMControl1_PlayClick();
    void MMControl1_PauseClick();
    void MMControl1_Done();
    void MMControl1_NextClick();
    void MMControl1_PrevClick();
    void PlayRow(int row);

    void SetCurrentRow(int row);
    int CurrentRow() const;
    bool HasRow(int row) const;
    bool IsUnderWay() const;
    QString FolderOfDisc(int disc) const;

    AppForm& m_form;
    TracksTab& m_grid;
    SoundPlayer* const m_sound;
    QToolButton* m_prev = nullptr;
    QToolButton* m_pause = nullptr;
    QToolButton* m_stop = nullptr;
    QToolButton* m_next = nullptr;
    DiscFolders m_folders;
    // By number rather than by row, since tracks may be added or deleted while one plays.
    int m_currentDiscNumber = 0;
    int m_currentTrackNumber = 0;
    bool m_firstTrackPlayed = false;
};
