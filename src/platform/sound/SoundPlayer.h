// Plays one sound file at a time. The desktop's sound system is slow to start and large, so it is
// left alone until something is played. Nothing here fails: what cannot be played stays silent.
#pragma once

#include <QObject>

class QMediaPlayer;

enum class PlayerMode { NotOpen = 524, Stopped = 525, Playing = 526, Paused = 529 };

class SoundPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    PlayerMode Mode() const { return m_mode; }

    // Empty while no file is open.
    const QString& FileName() const { return m_fileName; }

    // Closes the file before. A missing file leaves the player closed; one that proves to hold no
    // sound closes it soon after Play.
    void Open(const QString& fileName);

    // From the start, or from where it was paused.
    void Play();
    void Pause();
    void Stop();
    void Close();

    void PlayMedia(const QString& fileName);

signals:
    void ModeChanged();

    // The file has played to its end. Stop and Close do not count.
    void Done();

private:
    QMediaPlayer& Engine();
    void CheckEngine();
    void SetMode(PlayerMode mode);

    QMediaPlayer* m_engine = nullptr;
    QString m_fileName;
    PlayerMode m_mode = PlayerMode::NotOpen;
};
