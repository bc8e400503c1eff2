#include "tagreader/MediaFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

MediaFile::MediaFile(const std::string& path)
{
    // Opened without waiting and looked at before it is read, since a pipe put in a shared music folder
    // would wait for its other end, and a device would never end: only an ordinary file is kept open.
    const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat facts {};
    if (handle >= 0 && fstat(handle, &facts) == 0 && S_ISREG(facts.st_mode)) {
        m_handle = handle;
        m_size = facts.st_size;
    } else if (handle >= 0) {
        close(handle);
    }
}

MediaFile::~MediaFile()
{
    if (m_handle >= 0)
        close(m_handle);
}

std::string MediaFile::Read(std::int64_t offset, std::int64_t count)
{
    constexpr std::int64_t BufferSize = 4096;
    if (offset < 0 || offset >= m_size || count <= 0)
        return {};
    count = std::min(count, m_size - offset);
    if (count > BufferSize)
        return ReadFromFile(offset, count);
    const std::int64_t end = m_bufferStart + std::ssize(m_buffer);
    if (offset < m_bufferStart || offset + count > end) {
        m_buffer = ReadFromFile(offset, BufferSize);
        m_bufferStart = offset;
    }
    const auto at = static_cast<std::size_t>(offset - m_bufferStart);
    return m_buffer.substr(std::min(at, m_buffer.size()), static_cast<std::size_t>(count));
}

std::string MediaFile::ReadFromFile(std::int64_t offset, std::int64_t count) const
{
    std::string bytes(static_cast<std::size_t>(std::min(count, m_size - offset)), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t read =
            pread(m_handle, bytes.data() + done, bytes.size() - done, offset + std::int64_t(done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    bytes.resize(done);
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
