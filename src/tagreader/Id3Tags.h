// The ID3v1 block at the end of a file and the ID3v2 tag at its start.
#pragma once

#include "tagreader/MediaFile.h"

#include <optional>

constexpr std::int64_t ID3v1Size = 128;

// The texts are UTF-8, cleaned, and padded with blanks to their widths in the block.
struct ID3v1Block {
    std::string Title;
    std::string Artist;
    std::string Album;
    std::string Year;
    std::string Comment;
    int Genre = 0;
};

std::optional<ID3v1Block> ReadID3v1Block(MediaFile& file);

struct ID3v2Header {
    int Version = 0;
    std::uint8_t Flags = 0;
    std::int64_t BodyStart = 0;
    std::int64_t BodySize = 0;
    std::int64_t End = 0; // Just behind the whole tag; a damaged header may put it beyond the file.
};

std::optional<ID3v2Header> ReadID3v2Header(MediaFile& file, std::int64_t offset);

// The cleaned UTF-8 texts of the frames that the tag has.
struct ID3v2Frames {
    std::optional<std::string> Title;
    std::optional<std::string> Artist;
    std::optional<std::string> Album;
    std::optional<std::string> Year;
    std::optional<std::string> Genre;
};

// Understands versions 2.2 and 2.3. A damaged tag gives the frames that come before the damage.
ID3v2Frames ReadID3v2Frames(MediaFile& file, const ID3v2Header& header);
