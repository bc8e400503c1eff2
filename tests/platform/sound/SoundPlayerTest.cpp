#include "platform/sound/SoundPlayer.h"

#include "support/SoundFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Player : public testing::Test {
protected:
    Player() { MakeTone(m_tone, 0.3); }

    static constexpr int Patience = 60'000;
    QTemporaryDir m_folder;
    QString m_tone = m_folder.filePath("01 100% Rêve #1?.mp3");
    SoundPlayer m_player;
    QSignalSpy m_done{&m_player, &SoundPlayer::Done};
};

} // namespace

TEST_F(Player, ReportsEachEndOnceAndCanPlayAgain)
{
    m_player.PlayMedia(m_tone);
    for (int plays = 1; plays <= 2; ++plays) {
        m_player.Play();
        EXPECT_EQ(m_player.Mode(), PlayerMode::Playing);
        ASSERT_TRUE(m_done.wait(Patience));
        EXPECT_EQ(m_player.Mode(), PlayerMode::Stopped);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_done.size(), plays);
    }
}

TEST_F(Player, OnlyAFileThatPlaysOutIsDone)
{
    m_player.PlayMedia(m_tone);
    m_player.Pause();
    EXPECT_EQ(m_player.Mode(), PlayerMode::Paused);

    // A second player is the clock: by its end, the first would have ended too.
    SoundPlayer other;
    MakeTone(m_folder.filePath("longer.mp3"), 0.8);
    other.PlayMedia(m_folder.filePath("longer.mp3"));
    ASSERT_TRUE(QSignalSpy(&other, &SoundPlayer::Done).wait(Patience));
    EXPECT_TRUE(m_done.isEmpty());

    m_player.Play();
    ASSERT_TRUE(m_done.wait(Patience));

    m_player.Play();
    m_player.Stop();
    m_player.PlayMedia(m_tone);
    m_player.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_player.Mode(), PlayerMode::NotOpen);
    EXPECT_EQ(m_done.size(), 1);
}

TEST_F(Player, WhatCannotBePlayedClosesThePlayerAndHarmsNothing)
{
    QFile junk(m_folder.filePath("junk.mp3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, '\x01'));
    junk.close();

    for (const QString& name : {m_folder.filePath("missing.mp3"), m_folder.path(), junk.fileName()}) {
        SCOPED_TRACE(name);
        m_player.PlayMedia(m_tone);
        m_player.PlayMedia(name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_player.Mode() == PlayerMode::NotOpen; }, Patience));
    }
    EXPECT_TRUE(m_done.isEmpty());

    m_player.PlayMedia(m_tone);
    EXPECT_TRUE(m_done.wait(Patience));
}
