#include "tagreader/Lyrafile.h"

#include "tagreader/AudioData.h"
#include "tagreader/Id3Tags.h"
#include "tagreader/TagText.h"

#include <algorithm>
#include <limits>

namespace {

constexpr auto TagTypeKey = "TagType";
constexpr auto DefaultYear = "2000";
constexpr int OtherGenre = 12;
constexpr int LastGenre = 147;
constexpr std::size_t GenreWidth = 22;

// The name's last three letters, in upper case.
std::string FileType(const std::string& fileName)
{
    std::string type = fileName.substr(fileName.size() - std::min<std::size_t>(fileName.size(), 3));
    for (char& letter : type) {
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
    }
    return type;
}

std::string TwoDigits(int number)
{
    return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

} // namespace

void Lyrafile::SetFileName(const std::string& fileToRead)
{
    m_fileName = fileToRead;
    ClearProperties();
    m_results.ValidFile = ReadTagFile();
    if (m_results.ValidFile && ReadComplete)
        ReadComplete();
}

void Lyrafile::SetTagType(ETagType newTagType)
{
    m_tagType = newTagType;
    if (PropertyChanged)
        PropertyChanged(TagTypeKey);
}

void Lyrafile::UserControl_ReadProperties(const PropertyBag& bag)
{
    const auto stored = bag.find(TagTypeKey);
    m_tagType = stored == bag.end() ? DefaultTagType : ETagType{stored->second};
}

void Lyrafile::UserControl_WriteProperties(PropertyBag& bag) const
{
    if (m_tagType == DefaultTagType)
        bag.erase(TagTypeKey);
    else
        bag[TagTypeKey] = static_cast<int>(m_tagType);
}

std::string Lyrafile::Time() const
{
    const int seconds = m_results.DurationInSecs;
    return TwoDigits(seconds / 3600 % 24) + ':' + TwoDigits(seconds / 60 % 60) + ':' +
           TwoDigits(seconds % 60);
}

std::string Lyrafile::GenreName() const
{
    const std::u32string genres = FromUtf8(gsGenres);
    const std::size_t start = std::min(static_cast<std::size_t>(m_results.Genre) * GenreWidth, genres.size());
    std::string name = ToUtf8(genres.substr(start, GenreWidth));
    name.erase(name.find_last_not_of(' ') + 1);
    return name.erase(0, name.find_first_not_of(' '));
}

void Lyrafile::ClearProperties()
{
    m_results = {.Year = DefaultYear, .Genre = OtherGenre};
    HasIDTag = false;
}

bool Lyrafile::ReadTagFile()
{
    MediaFile file(m_fileName);
    if (!file.IsOpen() || file.Size() > std::numeric_limits<int>::max())
        return false;
    m_fileSize = static_cast<int>(file.Size());

    const std::string type = FileType(m_fileName);
    if (type != "MP3" && type != "WMA" && type != "MID")
        return false;

    const std::optional<ID3v1Block> block = ReadID3v1Block(file);
    std::optional<ID3v2Header> tag;
    AudioData audio;
    if (type == "MP3") {
        tag = ReadID3v2Header(file, 0);
        if (tag ? tag->End > file.Size() : !HasFrameSync(file.Read(0, 2)))
            return false;
        audio = ReadMpegAudio(file, tag ? tag->End : 0, file.Size() - (block ? ID3v1Size : 0));
    } else if (type == "WMA") {
        audio = ReadWmaAudio(file);
    }
    m_results.BitRate = audio.BitRate;
    m_results.Frequency = audio.Frequency;
    m_results.IsVBR = audio.IsVBR;
    m_results.DurationInSecs = audio.DurationInSecs;
    if (audio.IsDamaged || file.Size() < ID3v1Size)
        return false;

    HasIDTag = block.has_value();
    if (Applies(ETagType::ID3v1Tag))
        Apply(block.value_or(ID3v1Block()));
    if (tag && Applies(ETagType::ID3v2Tag)) {
        Apply(ReadID3v2Frames(file, *tag));
        HasIDTag = true;
    }
    return true;
}

bool Lyrafile::Applies(ETagType tag) const
{
    return m_tagType == tag || m_tagType == ETagType::ID3v1orID3v2Tags;
}

void Lyrafile::Apply(const ID3v1Block& block)
{
    m_results.Title = block.Title;
    m_results.Artist = block.Artist;
    m_results.Album = block.Album;
    m_results.Year = block.Year;
    m_results.Comment = block.Comment;
    SetGenre(block.Genre);
}

void Lyrafile::Apply(const ID3v2Frames& frames)
{
    m_results.Title = frames.Title.value_or(m_results.Title);
    m_results.Artist = frames.Artist.value_or(m_results.Artist);
    m_results.Album = frames.Album.value_or(m_results.Album);
    m_results.Year = frames.Year.value_or(m_results.Year);
    if (frames.Genre)
        SetGenreFromText(*frames.Genre);
}

void Lyrafile::SetGenre(int number)
{
    m_results.Genre = number >= 0 && number <= LastGenre ? number : OtherGenre;
}

// The text is a number in brackets, or a name. One that the host's list lacks changes nothing.
void Lyrafile::SetGenreFromText(const std::string& genre)
{
    std::u32string text = FromUtf8(genre);
    if (text.starts_with(U'(')) {
        SetGenre(LeadingNumber(text.substr(1)));
    } else if (!text.empty() && text.size() <= GenreWidth) {
        text.insert(0, GenreWidth - text.size(), U' ');
        if (const std::size_t at = FromUtf8(gsGenres).find(text); at != std::u32string::npos)
            SetGenre(static_cast<int>((at + 1) / GenreWidth));
    }
}
