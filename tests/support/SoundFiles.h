// Sound files for tests, encoded on the spot from generated tones.
#pragma once

#include "support/Testing.h"

#include <QProcess>

// Runs a tool to its end and gives what it printed. The test fails when the tool does.
inline QByteArray RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    const bool ended = tool.waitForFinished(-1);
    EXPECT_TRUE(ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        << program << ' ' << arguments.join(' ') << '\n'
        << (ended ? QString::fromUtf8(tool.readAllStandardError()) : tool.errorString());
    return tool.readAllStandardOutput();
}

// The file's extension picks the format; `options` are ffmpeg's.
inline void MakeTone(const QString& path, double seconds, const QStringList& options = {})
{
    const QString tone = QString("sine=frequency=440:duration=%1").arg(seconds);
    RunTool("ffmpeg", QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", tone} + options << path);
}
