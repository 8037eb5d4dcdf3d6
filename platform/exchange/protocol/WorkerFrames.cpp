#include "WorkerFrames.h"

namespace exchange
{
void FrameSplitter::Append(const char* data, std::size_t size)
{
    m_buffer.append(data, size);
    // Once a frame's header is in, room for all of it: a large payload then grows no copy by copy.
    PayloadReader reader(std::string_view(m_buffer).substr(m_used));
    FrameKind kind{};
    std::uint64_t payload = 0;
    if (reader.Get(kind) && reader.Get(payload) && payload < (std::uint64_t(1) << 40))
        m_buffer.reserve(m_used + kFrameHeaderSize + static_cast<std::size_t>(payload));
}

std::string FrameHeader(FrameKind kind, std::uint64_t size)
{
    PayloadWriter header;
    header.Put(kind).Put(size);
    return std::move(header.Bytes());
}

bool FrameSplitter::Next(Frame& frame)
{
    PayloadReader reader(std::string_view(m_buffer).substr(m_used));
    FrameKind kind{};
    std::uint64_t size = 0;
    if (!reader.Get(kind) || !reader.Get(size) || reader.Left() < size)
    {
        // Keep the buffer from growing with what was taken out already.
        if (m_used > 0 && m_used * 2 >= m_buffer.size())
        {
            m_buffer.erase(0, m_used);
            m_used = 0;
        }
        return false;
    }
    frame.kind = kind;
    const std::size_t end = m_used + kFrameHeaderSize + static_cast<std::size_t>(size);
    if (m_used == 0 && end == m_buffer.size())
    {
        // The usual case for a large payload: hand the buffer over rather than copy it.
        m_buffer.erase(0, kFrameHeaderSize);
        frame.payload = std::move(m_buffer);
        m_buffer = std::string();
        return true;
    }
    frame.payload.assign(reader.Here(), static_cast<std::size_t>(size));
    m_used = end;
    if (m_used == m_buffer.size())
    {
        m_buffer.clear();
        m_used = 0;
    }
    return true;
}
} // namespace exchange
