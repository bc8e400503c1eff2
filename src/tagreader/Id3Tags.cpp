#include "tagreader/Id3Tags.h"

#include "tagreader/TagText.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::int64_t ID3v2HeaderSize = 10;

enum TagFlag : std::uint8_t {
    Unsynchronised = 0x80,
    CompressedTag = 0x40,  // version 2.2
    ExtendedHeader = 0x40, // version 2.3
    Footer = 0x10,         // version 2.4
};

enum FrameFlag : std::uint8_t { Compressed = 0x80, Encrypted = 0x40, Grouped = 0x20 };

enum class Encoding : std::uint8_t { SingleByte = 0, Utf16 = 1, Utf16BigEndian = 2, Utf8 = 3 };

// A frame opens with its name, its size and its flags.
struct FrameLayout {
    std::size_t NameLength;
    std::size_t SizeLength;
    std::size_t FlagsLength;
};

constexpr FrameLayout Version2Layout{3, 3, 0};
constexpr FrameLayout Version3Layout{4, 4, 2};

using FrameContents = std::map<std::string_view, std::string_view>;

// Takes out the zero bytes that were put in to keep players from mistaking the tag for sound.
std::string Resynchronised(std::string body)
{
    std::size_t length = 0;
    char previous = 0;
    for (const char byte : body) {
        if (previous != '\xFF' || byte != 0)
            body[length++] = byte;
        previous = byte;
    }
    body.resize(length);
    return body;
}

void Skip(std::string_view& bytes, std::size_t count)
{
    bytes.remove_prefix(std::min(count, bytes.size()));
}

// The first readable text frame of each name.
FrameContents TextFrames(std::string_view body, const FrameLayout& layout)
{
    const std::size_t headerLength = layout.NameLength + layout.SizeLength + layout.FlagsLength;
    FrameContents frames;
    while (body.size() >= headerLength && body.front() != 0) {
        const std::string_view name = body.substr(0, layout.NameLength);
        const auto size = static_cast<std::size_t>(BigEndian(body, layout.NameLength, layout.SizeLength));
        const std::uint8_t flags = layout.FlagsLength > 0 ? ByteAt(body, headerLength - 1) : 0;
        Skip(body, headerLength);
        if (size > body.size())
            break;

        std::string_view contents = body.substr(0, size);
        if (flags & Grouped)
            Skip(contents, 1);
        if (name.starts_with('T') && !contents.empty() && !(flags & (Compressed | Encrypted)))
            frames.emplace(name, contents);
        Skip(body, size);
    }
    return frames;
}

std::u32string Decoded(Encoding encoding, std::string_view bytes)
{
    switch (encoding) {
    case Encoding::Utf16:
    case Encoding::Utf16BigEndian:
        return FromUtf16(bytes, encoding == Encoding::Utf16BigEndian);
    case Encoding::Utf8:
        return FromUtf8(bytes);
    default:
        return FromSingleByte(bytes);
    }
}

// The text of the first of the named frames that is there.
std::optional<std::string> FrameText(const FrameContents& frames, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (const auto found = frames.find(name); found != frames.end()) {
            const std::string_view contents = found->second;
            return ToUtf8(CleanTagText(Decoded(Encoding{ByteAt(contents, 0)}, contents.substr(1))));
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ID3v1Block> ReadID3v1Block(MediaFile& file)
{
    constexpr std::string_view Marker = "TAG";
    constexpr std::size_t TextWidth = 30;
    constexpr std::size_t YearWidth = 4;

    const std::string bytes = file.Read(file.Size() - ID3v1Size, ID3v1Size);
    if (!bytes.starts_with(Marker))
        return std::nullopt;

    std::string_view rest = bytes;
    Skip(rest, Marker.size());
    const auto takeText = [&rest](std::size_t width) {
        std::u32string text = CleanTagText(FromSingleByte(rest.substr(0, width)));
        text.resize(width, U' ');
        Skip(rest, width);
        return ToUtf8(text);
    };
    return ID3v1Block{.Title = takeText(TextWidth),
                      .Artist = takeText(TextWidth),
                      .Album = takeText(TextWidth),
                      .Year = takeText(YearWidth),
                      .Comment = takeText(TextWidth),
                      .Genre = ByteAt(rest, 0)};
}

std::optional<ID3v2Header> ReadID3v2Header(MediaFile& file, std::int64_t offset)
{
    // "ID3", version, revision, flags, and the size in four groups of seven bits.
    const std::string bytes = file.Read(offset, ID3v2HeaderSize);
    if (!bytes.starts_with("ID3"))
        return std::nullopt;

    ID3v2Header header{.Version = ByteAt(bytes, 3),
                       .Flags = ByteAt(bytes, 5),
                       .BodyStart = offset + ID3v2HeaderSize,
                       .BodySize = BigEndian(bytes, 6, 4, 7)};
    const bool hasFooter = header.Version == 4 && (header.Flags & Footer);
    header.End = header.BodyStart + header.BodySize + (hasFooter ? ID3v2HeaderSize : 0);
    return header;
}

ID3v2Frames ReadID3v2Frames(MediaFile& file, const ID3v2Header& header)
{
    const bool isVersion3 = header.Version == 3;
    if (!isVersion3 && (header.Version != 2 || (header.Flags & CompressedTag)))
        return {};

    std::string bytes = file.Read(header.BodyStart, header.BodySize);
    if (header.Flags & Unsynchronised)
        bytes = Resynchronised(std::move(bytes));
    std::string_view body = bytes;
    if (isVersion3 && (header.Flags & ExtendedHeader))
        Skip(body, 4 + static_cast<std::size_t>(BigEndian(body, 0, 4)));

    const FrameContents frames = TextFrames(body, isVersion3 ? Version3Layout : Version2Layout);
    return {.Title = FrameText(frames, {"TIT2", "TT2"}),
            .Artist = FrameText(frames, {"TPE1", "TP1", "TOA"}),
            .Album = FrameText(frames, {"TALB", "TAL"}),
            .Year = FrameText(frames, {"TYER", "TYE"}),
            .Genre = FrameText(frames, {"TCON", "TCO"})};
}
