/*
 * Keeps text made during reading in heap chunks of at least 1 MiB. A chunk is only appended to or
 * cut back and is never grown past its capacity, so views handed out stay valid. keep copies a
 * whole string at once, while a Sink appends formatted pairs one at a time. room moves a record
 * still being written into a fresh chunk when the current chunk would overflow.
 */
#include "kept/TextStore.h"

#include <algorithm>

#include "tags/NumberText.h"

namespace dxf::detail
{
namespace
{
constexpr std::size_t kChunkSize = 1 << 20;
} // namespace

std::string& TextStore::room(std::size_t size, std::size_t& start)
{
    // For example, a chunk of capacity 1,048,576 holding 1,048,500 bytes, with a record begun at
    // 1,048,400, cannot take 100 more bytes. Its 100 begun bytes move to a new chunk, and the old
    // chunk is cut back to 1,048,400.
    if (m_chunks.empty() || m_chunks.back()->size() + size > m_chunks.back()->capacity())
    {
        // A chunk's capacity is never passed, so the views into it stay valid.
        const std::string begun = m_chunks.empty() ? std::string() : m_chunks.back()->substr(start);
        if (!m_chunks.empty())
            m_chunks.back()->resize(start);
        auto chunk = std::make_unique<std::string>();
        chunk->reserve(std::max(kChunkSize, 2 * (begun.size() + size)));
        chunk->append(begun);
        m_chunks.push_back(std::move(chunk));
        start = 0;
    }
    return *m_chunks.back();
}

std::string_view TextStore::keep(std::string_view text)
{
    std::size_t start = m_chunks.empty() ? 0 : m_chunks.back()->size();
    std::string& chunk = room(text.size(), start);
    chunk.append(text);
    return std::string_view(chunk).substr(start);
}

TextStore::Sink::Sink(TextStore& store)
    : m_store(store), m_start(store.m_chunks.empty() ? 0 : store.m_chunks.back()->size())
{
}

void TextStore::Sink::put(int code, std::string_view value)
{
    char codeText[kNumberTextSize];
    const std::size_t codeLength = FormatGroupCode(code, codeText);
    std::string& chunk = m_store.room(codeLength + value.size() + 2, m_start);
    chunk.append(codeText, codeLength);
    chunk += '\n';
    chunk.append(value);
    chunk += '\n';
}

// Positions count from m_start, which room resets when it moves the record, so a mark stays usable
// after a chunk change.
std::size_t TextStore::Sink::mark()
{
    return m_store.m_chunks.empty() ? 0 : m_store.m_chunks.back()->size() - m_start;
}

void TextStore::Sink::rollback(std::size_t position)
{
    if (!m_store.m_chunks.empty() && m_start + position < m_store.m_chunks.back()->size())
        m_store.m_chunks.back()->resize(m_start + position);
}

std::string_view TextStore::Sink::text() const
{
    if (m_store.m_chunks.empty())
        return std::string_view();
    return std::string_view(*m_store.m_chunks.back()).substr(m_start);
}
} // namespace dxf::detail
