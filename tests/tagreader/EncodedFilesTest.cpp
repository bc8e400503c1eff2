// The reader against what real encoders write, from sound of a known length.
#include "tagreader/Lyrafile.h"

#include "support/SoundFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace {

class EncodedFiles : public testing::Test {
protected:
    // "lame ..." or "ffmpeg ...", where COVER stands for a picture that weighs as much as a minute of sound.
    void EncodeAndRead(const QString& command, double seconds)
    {
        QStringList options = QProcess::splitCommand(command);
        const QString encoder = options.takeFirst();
        if (options.contains("COVER"))
            options.replaceInStrings("COVER", Cover());
        if (encoder == "lame") {
            MakeTone(m_folder.filePath("tone.wav"), seconds, {"-ac", "2"});
            RunTool(encoder, options << "--quiet"
                                     << "-q"
                                     << "7" << m_folder.filePath("tone.wav") << m_file);
        } else {
            MakeTone(m_file, seconds,
                     options << "-compression_level"
                             << "7");
        }
        m_reader.SetFileName(m_file.toStdString());
    }

    // What a decoder makes of the file, to the nearest second, halves to even.
    int DecodedSeconds() const
    {
        constexpr int Rate = 48'000;
        const QByteArray samples = RunTool("ffmpeg", {"-v", "error", "-i", m_file, "-f", "s16le", "-ac", "1",
                                                      "-ar", QString::number(Rate), "-"});
        return static_cast<int>(std::nearbyint(static_cast<double>(samples.size()) / 2 / Rate));
    }

    QString Cover() const
    {
        QImage noise(600, 600, QImage::Format_RGB32);
        std::generate_n(reinterpret_cast<QRgb*>(noise.bits()), 600 * 600, std::mt19937(1));
        const QString path = m_folder.filePath("cover.png");
        noise.save(path);
        EXPECT_GT(QFileInfo(path).size(), 1'000'000);
        return path;
    }

    QTemporaryDir m_folder;
    QString m_file = m_folder.filePath("Rêverie.mp3");
    Lyrafile m_reader;
};

} // namespace

TEST_F(EncodedFiles, LengthIsThatOfTheSound)
{
    constexpr int Variable = 0;
    // Some lengths lie just under a half second, where a frame too many, or the encoder's padding, rounds up.
    const struct {
        QString Command;
        int BitRate;
        float Frequency;
        double Seconds = 64.7;
    } cases[] = {
        {"lame -b 128", 128, 44.1F},
        {"lame -b 128", 128, 44.1F, 10.44},
        {"lame -b 128", 128, 44.1F, 10.47},
        {"lame -V 2 -m m --resample 32", Variable, 32, 68.47},
        {"ffmpeg -b:a 128k", 128, 44.1F, 11.46},
        {"ffmpeg -ar 48000 -q:a 2", Variable, 48, 20.48},
        {"lame -b 32 -m m --resample 32", 32, 32},
        {"lame -b 40 -m m --resample 44.1 --ti COVER", 40, 44.1F},
        {"lame -b 320 --resample 48 -p --tt Tone --pad-id3v2-size 50000", 320, 48},
        {"lame -V 2 --ti COVER", Variable, 44.1F},
        {"lame -V 6 -m m --resample 44.1 -p", Variable, 44.1F},
        {"ffmpeg -b:a 32k", 32, 44.1F},
        {"lame -t -b 192", 192, 44.1F},
        {"lame -t -V 2", Variable, 44.1F},
        {"ffmpeg -write_xing 0 -q:a 4 -af aeval=random(0)*gt(t\\,2)", Variable, 44.1F},
        {"ffmpeg -i COVER -map 0 -map 1 -c:v copy -ac 2 -b:a 192k", 192, 44.1F},
        {"ffmpeg -i COVER -map 0 -map 1 -c:v copy -q:a 4 -id3v2_version 3", Variable, 44.1F},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.Command);
        EncodeAndRead(expected.Command, expected.Seconds);
        ASSERT_TRUE(m_reader.ValidFile());
        EXPECT_EQ(QTime(0, 0).secsTo(QTime::fromString(QString::fromStdString(m_reader.Time()))),
                  DecodedSeconds());
        EXPECT_FLOAT_EQ(m_reader.Frequency(), expected.Frequency);
        EXPECT_EQ(m_reader.IsVBR() ? Variable : m_reader.BitRate(), expected.BitRate);
    }
}

// The notes at the start of a file are a whole file's: of a copy that was broken off, and of the first of
// several files joined end to end.
TEST_F(EncodedFiles, ACutOrJoinedFileIsMeasuredByItsSound)
{
    constexpr int Variable = 0;
    const struct {
        QString Command;
        double Seconds;
        double Kept; // of the file's bytes, or how many copies are joined
        int BitRate = Variable;
    } cases[] = {
        {"lame -b 160", 71.3, 0.7, 160},
        {"ffmpeg -b:a 96k", 40.2, 0.55, 96},
        {"lame -V 4", 30.8, 0.6},
        {"lame -b 32 -m m --resample 32", 50.3, 0.6, 32},
        // The frames of joined files fall out of step where one file ends, so they are read through as at
        // a variable rate.
        {"lame -b 128", 9.7, 3},
        {"ffmpeg -b:a 192k", 14.2, 2},
        {"lame -V 2", 8.3, 3},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.Command + ' ' + QString::number(expected.Kept));
        EncodeAndRead(expected.Command, expected.Seconds);
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray whole = file.readAll();
        const int wholeSeconds = DecodedSeconds();
        if (expected.Kept < 1)
            file.resize(static_cast<qint64>(static_cast<double>(whole.size()) * expected.Kept));
        else
            file.write(whole.repeated(static_cast<int>(expected.Kept) - 1));
        file.close();
        m_reader.SetFileName(m_file.toStdString());
        ASSERT_TRUE(m_reader.ValidFile());
        EXPECT_NE(DecodedSeconds(), wholeSeconds);
        EXPECT_EQ(QTime(0, 0).secsTo(QTime::fromString(QString::fromStdString(m_reader.Time()))),
                  DecodedSeconds());
        EXPECT_EQ(m_reader.IsVBR() ? Variable : m_reader.BitRate(), expected.BitRate);
    }
}

TEST_F(EncodedFiles, TagsComeOutAsTheyWentIn)
{
    const std::string longTitle = std::string(300, 'o') + "h";
    const struct {
        QString Command;
        std::string Title, Artist;
        int Genre;
    } cases[] = {
        {"lame --id3v1-only --tt Song --ta Quill --tg 17", "Song" + std::string(26, ' '),
         "Quill" + std::string(25, ' '), 17},
        {"lame --id3v2-only --id3v2-utf16 --ti COVER --tt Žalm --ta \"Řehoř O'Neil\"", "Žalm", "Řehoř O'Neil",
         0},
        {"ffmpeg -id3v2_version 3 -metadata artist=海の𝄞 -metadata genre=(101) -metadata title=" +
             QString::fromStdString(longTitle),
         longTitle, "海の𝄞", 101},
        {"ffmpeg -id3v2_version 4 -metadata title=Song -metadata artist=Quill", "", "", 0},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.Command);
        EncodeAndRead(expected.Command, 1);
        EXPECT_TRUE(m_reader.ValidFile() && m_reader.HasIDTag);
        EXPECT_EQ(m_reader.Title(), expected.Title);
        EXPECT_EQ(m_reader.Artist(), expected.Artist);
        EXPECT_EQ(m_reader.Genre(), expected.Genre);
    }
}

TEST_F(EncodedFiles, OtherKindsOfMpegGiveTheirTagsAndNoLength)
{
    for (const char* command : {"lame --resample 22.05 --id3v1-only --ta Quill",
                                "lame --resample 8 -V 4 --id3v2-only --ta Quill"}) {
        SCOPED_TRACE(command);
        EncodeAndRead(QString::fromLatin1(command), 10);
        EXPECT_TRUE(m_reader.ValidFile());
        EXPECT_TRUE(m_reader.Artist().starts_with("Quill"));
        EXPECT_EQ(m_reader.Time(), "00:00:00");
    }
}
