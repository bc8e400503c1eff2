#include "main/albums/TrackPlayer.h"

#include "main/albums/RipFiles.h"
#include "main/albums/RipImport.h"
#include "main/albums/TracksTab.h"

#include <QBoxLayout>
#include <QToolButton>

TrackPlayer::TrackPlayer(AppForm& form, TracksTab& grid)
    : QWidget(&grid), m_form(form), m_grid(grid), m_sound(new SoundPlayer(this))
{
    setObjectName("MMControl1");
    setToolTip("Play the track hilighted on the grid, below");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    m_prev = AddButton("Prev", "movefirst", [this] { MMControl1_PrevClick(); });
    AddButton("Play", "play", [this] { MMControl1_PlayClick(); });
    m_pause = AddButton("Pause", "pause", [this] { MMControl1_PauseClick(); });
    m_stop = AddButton("Stop", "stop", [this] { m_sound->Stop(); });
    m_next = AddButton("Next", "movelast", [this] { MMControl1_NextClick(); });
    row->addStretch();
    m_pause->setCheckable(true);
    hide();

    connect(m_sound, &SoundPlayer::ModeChanged, this, &TrackPlayer::EnableButtons);
    connect(m_sound, &SoundPlayer::Done, this,
            [this] { m_form.Post("MMControl1_Done", [this] { MMControl1_Done(); }); });
    connect(&form, &Form::Unloaded, this, &TrackPlayer::Close);
}

QToolButton* TrackPlayer::AddButton(const QString& text, const QString& picture,
                                    std::function<void()> handler)
{
    auto* button = new QToolButton(this);
    button->setObjectName("cmd" + text);
    button->setText(text);
    button->setIcon(QIcon(":/pictures/" + picture + ".svg"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout()->addWidget(button);
    m_form.OnClick(button, std::move(handler));
    return button;
}

void TrackPlayer::Open(const QString& cdNumber)
{
    m_folders = LoadMP3Directories(m_form.DBConnection(), cdNumber);
    const bool hasFiles = std::any_of(m_folders.keyBegin(), m_folders.keyEnd(),
                                      [this](int disc) { return !RipFiles(FolderOfDisc(disc)).isEmpty(); });
    const bool isUsable = hasFiles && HasRow(m_grid.HighlightedRow());
    if (!isUsable)
        Close();
    else if (!IsUnderWay() || !HasRow(CurrentRow()))
        SetCurrentRow(m_grid.HighlightedRow());
    EnableButtons();
    setVisible(isUsable);
}

void TrackPlayer::Close()
{
    m_firstTrackPlayed = false;
    m_sound->Close();
}

void TrackPlayer::EnableButtons()
{
    m_prev->setEnabled(HasRow(CurrentRow() - 1));
    m_next->setEnabled(HasRow(CurrentRow() + 1));
    m_pause->setChecked(m_sound->Mode() == PlayerMode::Paused);
    m_pause->setEnabled(IsUnderWay());
    m_stop->setEnabled(IsUnderWay());
}

void TrackPlayer::MMControl1_PlayClick()
{
    if (m_sound->Mode() == PlayerMode::Paused && m_grid.HighlightedRow() == CurrentRow())
        return m_sound->Play();
    m_firstTrackPlayed = false;
    PlayRow(m_grid.HighlightedRow());
}

void TrackPlayer::MMControl1_PauseClick()
{
    if (m_sound->Mode() == PlayerMode::Paused)
        m_sound->Play();
    else
        m_sound->Pause();
}

void TrackPlayer::MMControl1_Done()
{
    // The notice has waited for the running command, which may have started another track.
    if (m_firstTrackPlayed && !IsUnderWay())
        MMControl1_NextClick();
}

void TrackPlayer::MMControl1_NextClick()
{
    PlayRow(CurrentRow() + 1);
}

void TrackPlayer::MMControl1_PrevClick()
{
    PlayRow(CurrentRow() - 1);
}

void TrackPlayer::PlayRow(int row)
{
    if (!HasRow(row))
        return;
    SetCurrentRow(row);
    m_grid.Highlight(row);
    if (m_currentTrackNumber == 1)
        m_firstTrackPlayed = true;
    const bool isShared =
        RippedAlbum{.Folders = m_folders}.SharesFolder(m_currentDiscNumber, m_form.App().MyMusicDirectory);
    m_sound->PlayMedia(GetTrackFileName(FolderOfDisc(m_currentDiscNumber), m_currentDiscNumber,
                                        m_currentTrackNumber, isShared));
    EnableButtons();
}

void TrackPlayer::SetCurrentRow(int row)
{
    const Row& track = m_grid.Tracks().Track(row);
    m_currentDiscNumber = track["DiscNumber"].Int();
    m_currentTrackNumber = track["TrackNumber"].Int();
}

int TrackPlayer::CurrentRow() const
{
    return m_grid.Tracks().RowOf(m_currentDiscNumber, m_currentTrackNumber);
}

bool TrackPlayer::HasRow(int row) const
{
    return row >= 0 && row < m_grid.Tracks().Count();
}

bool TrackPlayer::IsUnderWay() const
{
    return m_sound->Mode() == PlayerMode::Playing || m_sound->Mode() == PlayerMode::Paused;
}

QString TrackPlayer::FolderOfDisc(int disc) const
{
    return RipFolder(m_form.App().MyMusicDirectory, m_folders.value(disc));
}
