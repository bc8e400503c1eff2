#include "platform/sound/SoundPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

void SoundPlayer::Open(const QString& fileName)
{
    Close();
    const QFileInfo file(fileName);
    if (!file.isFile() || !file.isReadable())
        return;
    m_fileName = file.absoluteFilePath();
    SetMode(PlayerMode::Stopped);
}

void SoundPlayer::Play()
{
    if (m_mode == PlayerMode::NotOpen)
        return;
    if (m_mode == PlayerMode::Stopped)
        Engine().setSource(QUrl::fromLocalFile(m_fileName));
    Engine().play();
    SetMode(PlayerMode::Playing);
}

void SoundPlayer::Pause()
{
    if (m_mode != PlayerMode::Playing)
        return;
    Engine().pause();
    SetMode(PlayerMode::Paused);
}

void SoundPlayer::Stop()
{
    if (m_mode != PlayerMode::Playing && m_mode != PlayerMode::Paused)
        return;
    // Without a source the engine lets go of the file and of the sound device.
    Engine().setSource({});
    SetMode(PlayerMode::Stopped);
}

void SoundPlayer::Close()
{
    Stop();
    m_fileName.clear();
    SetMode(PlayerMode::NotOpen);
}

void SoundPlayer::PlayMedia(const QString& fileName)
{
    Open(fileName);
    Play();
}

QMediaPlayer& SoundPlayer::Engine()
{
    if (!m_engine) {
        m_engine = new QMediaPlayer(this);
        m_engine->setAudioOutput(new QAudioOutput(m_engine));
        // Queued, so that whoever hears Done may start the next file: the engine is not re-entrant.
        connect(m_engine, &QMediaPlayer::mediaStatusChanged, this, &SoundPlayer::CheckEngine,
                Qt::QueuedConnection);
        connect(m_engine, &QMediaPlayer::errorChanged, this, &SoundPlayer::CheckEngine, Qt::QueuedConnection);
    }
    return *m_engine;
}

// Goes by the engine's present state, since the notice may be about a file that is no longer open.
void SoundPlayer::CheckEngine()
{
    if (m_mode != PlayerMode::Playing)
        return;
    if (m_engine->error() != QMediaPlayer::NoError || m_engine->mediaStatus() == QMediaPlayer::InvalidMedia) {
        Close();
    } else if (m_engine->mediaStatus() == QMediaPlayer::EndOfMedia) {
        Stop();
        emit Done();
    }
}

void SoundPlayer::SetMode(PlayerMode mode)
{
    if (std::exchange(m_mode, mode) != mode)
        emit ModeChanged();
}
