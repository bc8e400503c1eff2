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
    m_stream.rdbuf()->pubsetbuf(nullptr, 0); // The file keeps its own buffer, which a seek does not empty.
    m_stream.open(path, std::ios::binary);
}

std::string MediaFile::Read(std::int64_t offset, std::int64_t count)
{
    constexpr std::int64_t BufferSize = 4096;
    if (offset < 0 || offset >= m_size || count <= 0)
        return {};
    count = std::min(count, m_size - offset);
    if (count > BufferSize)
        return ReadFromStream(offset, count);
    const std::int64_t end = m_bufferStart + std::ssize(m_buffer);
    if (offset < m_bufferStart || offset + count > end) {
        m_buffer = ReadFromStream(offset, BufferSize);
        m_bufferStart = offset;
    }
    const auto at = static_cast<std::size_t>(offset - m_bufferStart);
    return m_buffer.substr(std::min(at, m_buffer.size()), static_cast<std::size_t>(count));
}

std::string MediaFile::ReadFromStream(std::int64_t offset, std::int64_t count)
{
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
