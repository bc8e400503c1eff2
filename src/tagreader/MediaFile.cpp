#include "tagreader/MediaFile.h"

#include <algorithm>
#include <filesystem>

MediaFile::MediaFile(const std::string& path)
{
    // Only an ordinary file has a size, so a pipe, which would block, is never opened.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return;
    m_size = static_cast<std::int64_t>(size);
    m_stream.rdbuf()->pubsetbuf(nullptr, 0); // Every read seeks, which would waste a buffer's contents.
    m_stream.open(path, std::ios::binary);
}

std::string MediaFile::Read(std::int64_t offset, std::int64_t count)
{
    if (offset < 0 || offset >= m_size)
        return {};
    std::string bytes(static_cast<std::size_t>(std::min(count, m_size - offset)), '\0');
    m_stream.clear();
    m_stream.seekg(offset);
    m_stream.read(bytes.data(), std::ssize(bytes));
    bytes.resize(static_cast<std::size_t>(m_stream.gcount()));
    return bytes;
}

std::uint8_t ByteAt(std::string_view bytes, std::size_t index)
{
    return index < bytes.size() ? static_cast<std::uint8_t>(bytes[index]) : 0;
}

std::int64_t BigEndian(std::string_view bytes, std::size_t index, std::size_t count, int bits)
{
    std::int64_t number = 0;
    for (std::size_t at = index; at < index + count; ++at)
        number = number << bits | (ByteAt(bytes, at) & ((1 << bits) - 1));
    return number;
}
