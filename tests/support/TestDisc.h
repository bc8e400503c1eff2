// An audio CD without a drive, and a CD database without the internet.
#pragma once

#include "support/HttpServer.h"

#include <QFile>
#include <QTemporaryDir>

// A CUE image of silent tracks. The sound file is sparse, so a full-length disc takes no room.
class TestDisc {
public:
    explicit TestDisc(const QList<int>& trackSeconds, const QList<int>& dataTracks = {})
    {
        constexpr qint64 BytesPerSecond = 75 * 2352;
        QByteArray sheet = "FILE \"disc.bin\" BINARY\n";
        int start = 0;
        for (int track = 1; track <= trackSeconds.size(); ++track) {
            const QByteArray mode = dataTracks.contains(track) ? "MODE1/2352" : "AUDIO";
            sheet += QString::asprintf("  TRACK %02d %s\n    INDEX 01 %02d:%02d:00\n", track,
                                       mode.constData(), start / 60, start % 60)
                         .toLatin1();
            start += trackSeconds[track - 1];
        }
        QFile cue(Path());
        QFile sound(m_folder.filePath("disc.bin"));
        if (!cue.open(QIODevice::WriteOnly) || cue.write(sheet) < 0 || !sound.open(QIODevice::WriteOnly) ||
            !sound.resize(start * BytesPerSecond))
            throw std::runtime_error("The disc image could not be written");
    }

    QString Path() const { return m_folder.filePath("disc.cue"); }

private:
    QTemporaryDir m_folder;
};

// Matches any disc, and files under it an entry of the given "KEYWORD=value" lines.
inline HttpServer::Script CdDatabaseWith(const QByteArray& fields)
{
    return [fields](const QByteArray& target) {
        if (target.contains("cmd=cddb+query+"))
            return HttpAnswer::Ok("200 rock 0a0b0c03 Some / Disc\r\n");
        return HttpAnswer::Ok("210 rock 0a0b0c03 CD database entry follows\r\n# xmcd\r\n" + fields + ".\r\n");
    };
}
