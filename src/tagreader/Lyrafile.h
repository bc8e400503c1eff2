// The tag reader. Naming an MP3, WMA or MIDI file reads its length, rates and ID3 tags at once; only
// the tags and a few headers are read. All texts are UTF-8.
#pragma once

#include <functional>
#include <map>
#include <string>

#define TUNESCRIBE_EXPORT [[gnu::visibility("default")]]

struct ID3v1Block;
struct ID3v2Frames;

// Which tags a read applies. With both, the ID3v2 frames overwrite the ID3v1 block.
enum class ETagType : int { NoTag = 0, ID3v1Tag = 1, ID3v2Tag = 2, ID3v1orID3v2Tags = 3 };

class TUNESCRIBE_EXPORT Lyrafile {
public:
    // The host's genre names, each right-aligned in 22 characters, in the order of their numbers.
    std::string gsGenres;

    // Whether the last read met an ID3v1 block, or applied an ID3v2 tag.
    bool HasIDTag = false;

    // Called at the end of every read that succeeds, before SetFileName returns.
    std::function<void()> ReadComplete;

    // Called with a persisted property's name when it is set.
    std::function<void(const std::string& name)> PropertyChanged;

    // Reads the file. No failure reaches the caller: ValidFile stays false, and the other results hold
    // what had been read by then.
    void SetFileName(const std::string& fileToRead);
    const std::string& FileName() const { return m_fileName; }

    void SetTagType(ETagType newTagType);
    ETagType TagType() const { return m_tagType; }

    // TagType is all that a host has to keep, and only when it is not the default.
    using PropertyBag = std::map<std::string, int>;
    void UserControl_ReadProperties(const PropertyBag& bag);
    void UserControl_WriteProperties(PropertyBag& bag) const;

    bool ValidFile() const { return m_results.ValidFile; }
    int FileSize() const { return m_fileSize; }
    int BitRate() const { return m_results.BitRate; }       // kbit/s
    float Frequency() const { return m_results.Frequency; } // kHz
    bool IsVBR() const { return m_results.IsVBR; }
    int DurationInSecs() const { return m_results.DurationInSecs; }
    std::string Time() const; // "hh:mm:ss"; whole days drop out

    // A text from an ID3v1 block is padded with blanks to its width there.
    const std::string& Title() const { return m_results.Title; }
    const std::string& Artist() const { return m_results.Artist; }
    const std::string& Album() const { return m_results.Album; }
    const std::string& Year() const { return m_results.Year; }
    const std::string& Comment() const { return m_results.Comment; }
    std::string Author() const { return {}; } // No supported tag has one.
    int Genre() const { return m_results.Genre; }
    std::string GenreName() const;

private:
    static constexpr ETagType DefaultTagType = ETagType::ID3v1orID3v2Tags;

    struct Results {
        std::string Title, Artist, Album, Year, Comment;
        int Genre = 0;
        int BitRate = 0;
        float Frequency = 0;
        int DurationInSecs = 0;
        bool IsVBR = false;
        bool ValidFile = false;
    };

    void ClearProperties();
    bool ReadTagFile();
    bool Applies(ETagType tag) const;
    void Apply(const ID3v1Block& block);
    void Apply(const ID3v2Frames& frames);
    void SetGenre(int number);
    void SetGenreFromText(const std::string& genre);

    std::string m_fileName;
    ETagType m_tagType = DefaultTagType;
    int m_fileSize = 0;
    Results m_results;
};
