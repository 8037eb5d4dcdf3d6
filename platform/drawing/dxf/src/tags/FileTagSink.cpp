#include "tags/FileTagSink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "tags/NumberText.h"

namespace dxf::detail
{
namespace
{
// Large enough that the system calls cost nothing next to the formatting.
constexpr std::size_t kFlushSize = 1 << 20;
} // namespace

FileTagSink::FileTagSink(int fd) : m_fd(fd)
{
    m_buffer.reserve(kFlushSize + (kFlushSize >> 2));
}

void FileTagSink::put(int code, std::string_view value)
{
    char codeText[kNumberTextSize];
    const std::size_t codeLength = FormatGroupCode(code, codeText);
    const std::size_t start = m_buffer.size();
    m_buffer.resize(start + codeLength + value.size() + 2);
    char* out = m_buffer.data() + start;
    std::memcpy(out, codeText, codeLength);
    out += codeLength;
    *out++ = '\n';
    if (!value.empty())
        std::memcpy(out, value.data(), value.size());
    out += value.size();
    *out = '\n';
}

std::size_t FileTagSink::mark()
{
    if (m_buffer.size() >= kFlushSize)
        flush();
    return m_buffer.size();
}

void FileTagSink::rollback(std::size_t position)
{
    if (position < m_buffer.size())
        m_buffer.resize(position);
}

void FileTagSink::flush()
{
    const char* data = m_buffer.data();
    std::size_t left = m_buffer.size();
    const off_t start = m_written;
    while (left > 0 && m_error == 0)
    {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0)
        {
            if (errno != EINTR)
                m_error = errno;
            continue;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
        m_written += written;
    }
    // The disk starts on this part while the rest is formatted, so the final flush to disk has
    // little left to wait for. Only a request: errors show at that final flush.
    if (m_error == 0 && m_written > start)
        ::sync_file_range(m_fd, start, m_written - start, SYNC_FILE_RANGE_WRITE);
    m_buffer.clear();
}

int FileTagSink::finish()
{
    flush();
    return m_error;
}
} // namespace dxf::detail
