// The reader against files put together by hand: the layouts that no encoder here writes, and damage.
#include "tagreader/Lyrafile.h"

#include "support/Mutation.h"
#include "support/Testing.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

std::string Number(std::size_t value, int bytes, int bits = 8)
{
    std::string text;
    while (bytes-- > 0)
        text += static_cast<char>(value >> bits * bytes & ((1U << bits) - 1));
    return text;
}

std::string Filled(std::string bytes, std::size_t size, char filler = '\0')
{
    bytes.resize(size, filler);
    return bytes;
}

// Stereo frames at 128 kbit/s and 44.1 kHz, unless `rates` says otherwise: 16,000 bytes a second.
std::string Sound(std::size_t size, char rates = '\x90', const std::string& notes = "")
{
    const std::string header = "\xFF\xFB"s + rates + '\0';
    return Filled(Filled(Filled(header, 36) + notes, 417) + header, size, 'U');
}

// Whole frames at 48 kHz, each of which lasts 24 ms.
std::string Frames(int count, char rates, std::size_t bitRate)
{
    std::string frames;
    while (count-- > 0)
        frames += Filled("\xFF\xFB"s + rates + '\0', 3 * bitRate, 'U');
    return frames;
}

// What this process has read so far, from any file: the bytes, or the calls that read them.
std::int64_t BytesRead(int field = 0)
{
    std::ifstream counts("/proc/self/io");
    std::string name;
    std::int64_t count = 0;
    for (int skipped = 0; skipped <= field; ++skipped)
        counts >> name >> count;
    return count;
}

std::int64_t ReadsMade()
{
    return BytesRead(2);
}

// 8000 frames at 128 kbit/s and 44.1 kHz, of which the padded ones make up the fraction of a byte.
std::string Constant(bool isPadded)
{
    std::string frames;
    for (std::size_t frame = 1; frame <= 8000; ++frame) {
        const std::size_t length = isPadded ? frame * 144 * 128'000 / 44'100 - frames.size() : 417;
        frames += Filled(length == 417 ? "\xFF\xFB\x90" : "\xFF\xFB\x92", length, 'U');
    }
    return frames;
}

// With the frame count alone, unless the flags say otherwise. "Info" stands for a constant rate.
std::string Xing(std::size_t frames, const std::string& kind = "Xing", std::size_t flags = 1)
{
    return kind + Number(flags, 4) + Number(frames, 4);
}

// What an encoder may write behind the fields of its notes: its name, and the samples that it added.
std::string EncoderTag(const std::string& name, std::size_t delay, std::size_t padding)
{
    return Filled(name, 21) + Number(delay << 12 | padding, 3);
}

// An APEv2 tag with its header, whose items take `size` bytes, unless its header and footer state another.
std::string Ape(std::size_t size, std::optional<std::size_t> stated = {})
{
    const auto littleEndian = [](std::size_t value) {
        std::string bytes = Number(value, 4);
        return std::string(bytes.rbegin(), bytes.rend());
    };
    const auto edge = [&](std::size_t flags) {
        return "APETAGEX" + littleEndian(2000) + littleEndian(stated.value_or(size) + 32) + littleEndian(1) +
               littleEndian(flags) + std::string(8, '\0');
    };
    return edge(0xA000'0000) + std::string(size, '\xFF') + edge(0x8000'0000);
}

std::string Block(const std::string& title, int genre)
{
    return "TAG" + Filled(title, 30) + Filled("Old Artist", 30) + Filled("Old Album", 30) + "1987" +
           Filled("Note", 30) + static_cast<char>(genre);
}

std::string Frame(const std::string& name, const std::string& contents, char flags = 0)
{
    if (name.size() == 3)
        return name + Number(contents.size(), 3) + contents;
    return name + Number(contents.size(), 4) + '\0' + flags + contents;
}

std::string Tag(char version, const std::string& body, char flags = 0)
{
    return "ID3"s + version + '\0' + flags + Number(body.size(), 4, 7) + body;
}

std::string Wma(std::size_t markerAt, const std::string& digits)
{
    return Filled(std::string(markerAt, 'w') + "\0\0\0\x19\0"s + digits, 806'400, 'w');
}

class TagReader : public testing::Test {
protected:
    TagReader()
    {
        m_reader.ReadComplete = [this] { m_completed = m_reader.ValidFile(); };
    }

    std::string Path(const std::string& name) const { return m_folder.path().toStdString() + '/' + name; }

    // Whether ReadComplete came.
    bool Read(const std::string& bytes, const std::string& name = "a.mp3")
    {
        std::filesystem::remove(Path(name));
        std::ofstream(Path(name), std::ios::binary) << bytes;
        m_completed = false;
        m_reader.SetFileName(Path(name));
        EXPECT_EQ(m_reader.ValidFile(), m_completed);
        return m_completed;
    }

    QTemporaryDir m_folder;
    Lyrafile m_reader;
    bool m_completed = false;
};

} // namespace

TEST_F(TagReader, MeasuresTheSoundAlone)
{
    const std::string tag = Tag(3, Frame("APIC", std::string(400'000, '\xFF')));
    const std::string sound = Sound(1'280'000);
    const std::string loud = Frames(2000, '\xE4', 320);
    const std::string silence = Frames(209, '\x14', 32);
    const struct {
        const char* What;
        std::string Name, Bytes;
        int BitRate;
        std::string Time;
    } cases[] = {
        {"bare", "a.mp3", sound, 128, "00:01:20"},
        {"half a second goes to even", "a.MP3", Sound(40'000), 128, "00:00:02"},
        {"ID3v1 is no sound", "a.mp3", Sound(56'000) + Block("", 0), 128, "00:00:04"},
        {"under a second", "a.mp3", Sound(500), 128, "00:00:00"},
        {"zeros behind the tag", "a.mp3", tag + std::string(100'000, '\0') + sound, 128, "00:01:20"},
        {"junk behind the tag", "a.mp3", tag + Filled("\xFF\xFF\xFB\x10", 900, '\xFF') + sound, 128,
         "00:01:20"},
        {"two tags", "a.mp3", tag + tag + sound, 128, "00:01:20"},
        {"junk before a padded frame", "a.mp3", tag + "junk" + Constant(true).substr(417), 128, "00:03:29"},
        // One frame header alone, which a search would not trust.
        {"a footer behind the tag", "a.mp3",
         Tag(4, "", '\x10') + Filled("3DI\4", 10) + Filled(sound.substr(0, 4), 56'000, 'U'), 128, "00:00:04"},
        {"APEv2 is no sound", "a.mp3", Sound(64'000) + Ape(300'000) + Block("", 0), 128, "00:00:04"},
        {"an APEv2 footer that states more than the file", "a.mp3",
         Sound(64'000) + Ape(0, 1'000'000).substr(32), 128, "00:00:04"},
        // Notes that the sound's bytes deny count for nothing: they are a whole file's, of which this is a
        // part, or the first of several files joined.
        {"a count over a tenth short of the bytes", "a.mp3", Sound(264'000, '\x90', Xing(573, "Info")), 128,
         "00:00:16"},
        {"a count a tenth short of the bytes", "a.mp3", Sound(264'000, '\x90', Xing(574, "Info")), 128,
         "00:00:15"},
        {"a count of none", "a.mp3", Sound(64'000, '\x90', Xing(0)), 128, "00:00:04"},
        {"a count beyond any frame size", "a.mp3", Sound(64'000, '\x90', Xing(0xFFFF'FFFF)), 128, "00:00:04"},
        {"a count short of any frame size", "a.mp3", Sound(64'000, '\x90', Xing(40)), 128, "00:00:04"},
        {"a size more than a tenth over the bytes", "a.mp3",
         Sound(112'000, '\x90', Xing(296, "Info", 3) + Number(124'500, 4)), 128, "00:00:07"},
        {"a size a tenth over the bytes", "a.mp3",
         Sound(112'000, '\x90', Xing(296, "Info", 3) + Number(124'400, 4)), 128, "00:00:08"},
        {"a size that the bytes bear out, and a count that they deny", "a.mp3",
         Sound(112'000, '\x90', Xing(153, "Info", 3) + Number(112'000, 4)), 128, "00:00:07"},
        // Flags for the count and the quality, so that the encoder's tag comes early.
        {"an encoder's padding is no sound", "a.mp3",
         Sound(73'000, '\x90', Xing(173, "Info", 9) + Number(0, 4) + EncoderTag("LAME3.100", 576, 1500)), 128,
         "00:00:04"},
        {"the padding of an encoder not known", "a.mp3",
         Sound(73'000, '\x90', Xing(173, "Info", 9) + Number(0, 4) + EncoderTag("Quill 1.0", 576, 1500)), 128,
         "00:00:05"},
        {"an hour of Xing", "a.mp3", Sound(14'950'000, '\x94', Xing(150'000)), 33, "01:00:00"},
        {"Xing without a count", "a.mp3",
         Filled("\xFF\xFB\x94\0"s, 36) + Filled(Xing(384'000, "Xing", 2), 384 - 36) +
             Frames(500, '\x94', 128),
         128, "00:00:12"},
        {"VBRI", "a.mp3", Sound(240'000, '\x94', Filled("VBRI", 10) + Number(240'000, 4) + Number(500, 4)),
         160, "00:00:12"},
        {"VBRI that the bytes deny", "a.mp3",
         Sound(240'000, '\x94', Filled("VBRI", 10) + Number(480'000, 4) + Number(1000, 4)), 128, "00:00:15"},
        // A header with a reserved rate is no frame.
        {"no frame", "a.mp3", Sound(64'000, '\x9C', Xing(0, "Info")), 0, "00:00:00"},
        {"no frame but behind damage", "a.mp3", Sound(417, '\x9C', Xing(5000, "Info")) + Sound(64'000), 128,
         "00:00:04"},
        {"silence first", "a.mp3", silence + loud, 293, "00:00:53"},
        {"a pause between samples", "a.mp3", loud + silence + loud + loud, 310, "00:02:29"},
        {"silence last", "a.mp3", loud + loud + silence, 306, "00:01:41"},
        {"junk between frames", "a.mp3", silence + std::string(20'000, 'j') + loud, 296, "00:00:53"},
        {"WMA", "a.wma", Wma(1023, "6\0004\0 \0k\0"s), 64, "00:01:40"},
        {"WMA marker too late", "a.wma", Wma(1024, "6\0004\0"s), 0, "00:00:00"},
        {"MIDI", "a.Mid", Filled("MThd", 200), 0, "00:00:00"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.What);
        EXPECT_TRUE(Read(expected.Bytes, expected.Name));
        EXPECT_EQ(m_reader.BitRate(), expected.BitRate);
        EXPECT_EQ(m_reader.Time(), expected.Time);
        EXPECT_EQ(m_reader.FileSize(), std::ssize(expected.Bytes));
    }
}

TEST_F(TagReader, OnlyAVariableRateWithoutNotesIsReadThrough)
{
    if (BytesRead() == 0)
        GTEST_SKIP() << "this kernel does not count reads";
    const std::string variable = Frames(2000, '\x14', 32) + Frames(3000, '\xE4', 320);
    for (const std::string& bytes :
         {Constant(true), Constant(false), Sound(500, '\x94', Xing(5000)) + variable}) {
        const std::int64_t before = BytesRead();
        EXPECT_TRUE(Read(bytes));
        EXPECT_LT(BytesRead() - before, std::ssize(bytes) / 10);
        EXPECT_EQ(m_reader.IsVBR(), bytes.ends_with(variable));
    }
}

// Frames whose rates differ, so that the reader walks the whole file, with junk between them that looks
// like a frame header at every fourth byte.
TEST_F(TagReader, JunkThatLooksLikeFramesIsReadInLargePieces)
{
    if (ReadsMade() == 0)
        GTEST_SKIP() << "this kernel does not count reads";
    std::string junk;
    while (junk.size() < 8192)
        junk += "\xFF\xFB\x90\x64";
    std::string bytes;
    while (bytes.size() < 2'000'000)
        bytes += Frames(1, '\x14', 32) + Frames(1, '\xE4', 320) + junk;
    const std::int64_t before = ReadsMade();
    EXPECT_TRUE(Read(bytes));
    EXPECT_TRUE(m_reader.IsVBR());
    EXPECT_LT(ReadsMade() - before, std::ssize(bytes) / 400);
}

TEST_F(TagReader, AFailedReadIsQuietAndLeavesNothingOfTheFileBefore)
{
    const std::string good = Sound(64'000) + Block("Song", 17);
    const struct {
        const char* What;
        std::string Name, Bytes;
    } cases[] = {
        {"another type", "a.wav", good},
        {"missing", "nowhere/a.mp3", good},
        {"empty", "a.mp3", ""},
        {"too short", "a.mp3", Sound(127)},
        {"not MPEG", "a.mp3", "RIFF" + good},
        {"half a sync", "a.mp3", "\xFF\x10" + good},
        {"no bit rate", "a.mp3", Sound(64'000, '\xF0')},
        {"tag longer than the file", "a.mp3", "ID3\3\0\0\x7F\x7F\x7F\x7F"s + good},
        {"WMA without digits", "a.wma", Wma(10, "k\0"s)},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.What);
        ASSERT_TRUE(Read(good));
        EXPECT_FALSE(Read(bad.Bytes, bad.Name));
        EXPECT_EQ(m_reader.Artist() + '|' + m_reader.Year() + '|' + m_reader.Time(), "|2000|00:00:00");
        EXPECT_EQ(m_reader.Genre(), 12);
        EXPECT_FALSE(m_reader.HasIDTag);
    }

    ASSERT_EQ(mkfifo(Path("pipe.mp3").c_str(), 0600), 0);
    for (const std::string& name : {Path("pipe.mp3"), ""s}) {
        m_reader.SetFileName(name);
        EXPECT_FALSE(m_reader.ValidFile());
    }
}

// A tagger on a share may rewrite a file while it is read, so that it ends before the size it had.
TEST_F(TagReader, AFileThatShrinksWhileItIsReadIsReadToItsNewEnd)
{
    const std::string path = Path("a.mp3");
    // A variable rate without notes, which is read through.
    std::ofstream(path, std::ios::binary) << Frames(2000, '\x14', 32) + Frames(3000, '\xE4', 320);
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_ACCESS), 0);

    std::promise<void> done;
    std::future<void> ended = done.get_future();
    std::thread([path, done = std::move(done)]() mutable {
        Lyrafile().SetFileName(path);
        done.set_value();
    }).detach();
    // Cut as soon as the reader has begun.
    alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
    EXPECT_GT(read(watch, event, sizeof event), 0);
    std::filesystem::resize_file(path, 1000);
    close(watch);
    // Left running when it does not end, which only the end of the tests stops.
    EXPECT_EQ(ended.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

TEST_F(TagReader, TagTypeChoosesTheTags)
{
    const std::string file = Tag(3, Frame("TIT2", "\0New"s) + Frame("TYER", "\0002004"s)) + Sound(1000) +
                             Block("It\x92s\x01\x14", 17);
    const struct {
        ETagType TagType;
        std::string Title, Album, Year;
        int Genre;
    } cases[] = {
        {ETagType::NoTag, "", "", "2000", 12},
        {ETagType::ID3v1Tag, "It’s\x14" + std::string(25, ' '), Filled("Old Album", 30, ' '), "1987", 17},
        {ETagType::ID3v2Tag, "New", "", "2004", 12},
        {ETagType::ID3v1orID3v2Tags, "New", Filled("Old Album", 30, ' '), "2004", 17},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(static_cast<int>(expected.TagType));
        m_reader.SetTagType(expected.TagType);
        EXPECT_TRUE(Read(file) && m_reader.HasIDTag);
        EXPECT_EQ(m_reader.Title(), expected.Title);
        EXPECT_EQ(m_reader.Album(), expected.Album);
        EXPECT_EQ(m_reader.Year(), expected.Year);
        EXPECT_EQ(m_reader.Genre(), expected.Genre);
    }
    EXPECT_EQ(m_reader.Comment(), Filled("Note", 30, ' '));

    EXPECT_TRUE(Read(Sound(1000)));
    EXPECT_FALSE(m_reader.HasIDTag);
    EXPECT_EQ(m_reader.Year(), "");
    EXPECT_EQ(m_reader.Genre(), 0);
}

TEST_F(TagReader, WalksTheFramesToTheArtist)
{
    const std::string quill = Frame("TPE1", "\0Quill\0"s);
    const struct {
        const char* What;
        std::string Tag, Artist;
    } cases[] = {
        {"a name inside another frame", Tag(3, Frame("PRIV", Frame("TPE1", "\0No"s)) + quill), "Quill"},
        {"far into the tag", Tag(3, Frame("APIC", std::string(70'000, 'x')) + quill), "Quill"},
        {"behind an empty frame", Tag(3, Frame("TIT2", "") + quill + std::string(50, '\0')), "Quill"},
        {"before damage", Tag(3, quill + "TALB\x7F\xFF\xFF\xFF\0\0\0x"s), "Quill"},
        {"extended header", Tag(3, Filled(Number(6, 4), 10) + quill, '\x40'), "Quill"},
        {"compressed", Tag(3, Frame("TPE1", "\0zzz"s, '\x80')), ""},
        {"encrypted", Tag(3, Frame("TPE1", "\0zzz"s, '\x40')), ""},
        {"grouped", Tag(3, Frame("TPE1", "\1\0Quill"s, '\x20')), "Quill"},
        {"unsynchronised", Tag(3, "TPE1\0\0\0\5\0\0\1\xFF\0\xFE\x58\1"s, '\x80'), "Ř"},
        {"big-endian mark", Tag(3, Frame("TPE1", "\1\xFE\xFF\1\x58"s)), "Ř"},
        {"Latin-1", Tag(3, Frame("TPE1", "\0Zo\xEB"s)), "Zoë"},
        {"UTF-8", Tag(3, Frame("TPE1", "\3Zoë\xFF")), "Zoë\uFFFD"},
        {"2.2", Tag(2, Frame("TOA", "\0First"s) + Frame("TP1", "\0Quill"s)), "Quill"},
        {"2.2 with only TOA", Tag(2, Frame("TOA", "\0First"s)), "First"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.What);
        EXPECT_TRUE(Read(expected.Tag + Sound(1000)));
        EXPECT_EQ(m_reader.Artist(), expected.Artist);
    }
}

TEST_F(TagReader, GenresGoByNumberOrByTheHostsNames)
{
    m_reader.gsGenres = "                 Blues"
                        "        Musique légère"
                        "             Hard Rock"
                        "                  Rock";
    const struct {
        std::string Text;
        int Genre;
        std::string Name;
    } cases[] = {
        {"(2)Other", 2, "Hard Rock"},
        {"(147)", 147, ""},
        {"(148)", 12, ""},
        {"(99999999999)", 12, ""},
        {"(x)", 0, "Blues"},
        {"Rock", 3, "Rock"},
        {"Musique légère", 1, "Musique légère"},
        {"Polka", 40, ""},
        {std::string(23, 'x'), 40, ""},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.Text);
        EXPECT_TRUE(Read(Tag(3, Frame("TCON", '\3' + expected.Text)) + Sound(1000) + Block("", 40)));
        EXPECT_EQ(m_reader.Genre(), expected.Genre);
        EXPECT_EQ(m_reader.GenreName(), expected.Name);
    }
}

TEST_F(TagReader, TagTypeIsPersistedUnlessItIsTheDefault)
{
    std::string changed;
    m_reader.PropertyChanged = [&](const std::string& name) { changed = name; };
    m_reader.SetTagType(ETagType::ID3v1Tag);
    EXPECT_EQ(changed, "TagType");

    Lyrafile::PropertyBag bag;
    m_reader.UserControl_WriteProperties(bag);
    EXPECT_EQ(bag, (Lyrafile::PropertyBag{{"TagType", 1}}));
    Lyrafile loaded;
    loaded.UserControl_ReadProperties(bag);
    EXPECT_EQ(loaded.TagType(), ETagType::ID3v1Tag);

    Lyrafile().UserControl_WriteProperties(bag);
    EXPECT_TRUE(bag.empty());
    loaded.UserControl_ReadProperties(bag);
    EXPECT_EQ(loaded.TagType(), ETagType::ID3v1orID3v2Tags);
}

TEST_F(TagReader, DamagedFilesGiveWellFormedResults)
{
    const std::string frames = Frame("TIT2", "\1\xFF\xFE\x34\xD8\x1E\xDD"s) + Frame("TPE1", "\3海の𝄞") +
                               Frame("TALB", "\2\0A"s) + Frame("TCON", "\0(17)"s);
    const std::pair<std::string, std::string> seeds[] = {
        {"a.mp3", Tag(3, frames) + Sound(60, '\x90', Xing(1)) + Block("Song", 1)},
        {"a.mp3", Tag(3, Filled(Number(6, 4), 10) + frames, '\xC0') + Sound(430, '\x90', "Info")},
        {"a.mp3", Tag(2, Frame("TP1", "\0Quill"s) + Frame("TCO", "\0Rock"s)) + "junk" + Sound(430)},
        {"a.mp3", Frames(3, '\x14', 32) + Frames(2, '\x24', 40)},
        {"a.wma", Wma(4, "6\0004\0"s).substr(0, 20) + Block("Song", 1)},
    };
    std::mt19937 random(1);
    int completed = 0;
    constexpr int Rounds = 8000;
    for (int round = 0; round < Rounds; ++round) {
        const auto& [name, bytes] = seeds[round % std::size(seeds)];
        completed += Read(Mutated(bytes, random), name);

        const std::string texts = m_reader.Title() + m_reader.Artist() + m_reader.Album() + m_reader.Year();
        ASSERT_EQ(QString::fromStdString('|' + texts).toStdString(), '|' + texts) << "round " << round;
        ASSERT_TRUE(QTime::fromString(QString::fromStdString(m_reader.Time())).isValid())
            << "round " << round;
        ASSERT_TRUE(m_reader.Genre() >= 0 && m_reader.Genre() <= 147) << "round " << round;
    }
    EXPECT_GT(completed, Rounds / 2) << "the damage should reach beyond the first checks";
}
