// A media file, read a piece at a time. Small reads near each other come from one buffer, since the
// frames of a long file are read a header at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class MediaFile {
public:
    explicit MediaFile(const std::string& path);
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    // False for anything but a readable, ordinary file.
    bool IsOpen() const { return m_handle >= 0; }
    std::int64_t Size() const { return m_size; }

    // Fewer than `count` bytes where the file ends, and none outside it.
    std::string Read(std::int64_t offset, std::int64_t count);

private:
    std::string ReadFromFile(std::int64_t offset, std::int64_t count) const;

    int m_handle = -1;
    std::int64_t m_size = 0;
    std::string m_buffer;
    std::int64_t m_bufferStart = 0;
};

// The byte at `index`, or 0 beyond the end.
std::uint8_t ByteAt(std::string_view bytes, std::size_t index);

// The number in `count` bytes from `index`, most significant first, with `bits` of each in use.
std::int64_t BigEndian(std::string_view bytes, std::size_t index, std::size_t count, int bits = 8);
