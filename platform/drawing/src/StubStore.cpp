/*
 * Keeps stubs in chunks that are allocated once and never moved, so the pointer add returns stays
 * valid until the store is destroyed. New chunks double from 64 stubs and stop growing at 65536,
 * which the eleventh chunk reaches.
 */
#include "StubStore.h"

#include "drawing/BulkAllocator.h"

namespace
{
constexpr size_t kFirstChunk = 64;
constexpr size_t kLargestChunk = 65536;
} // namespace

StubStore::~StubStore()
{
    for (auto& chunk : m_chunks)
        odDbBulkFree(chunk.data, chunk.capacity * sizeof(OdDbStub));
}

OdDbStub* StubStore::add(const OdDbStub& stub)
{
    // Each new chunk gets its first stub at once, so every chunk holds at least one and
    // findInOrder may read data[0].
    if (m_chunks.empty() || m_chunks.back().count == m_chunks.back().capacity)
    {
        const size_t capacity =
            m_chunks.empty() ? kFirstChunk : std::min(m_chunks.back().capacity * 2, kLargestChunk);
        m_chunks.push_back(
            Chunk{static_cast<OdDbStub*>(odDbBulkAllocate(capacity * sizeof(OdDbStub))), 0, capacity});
    }
    Chunk& chunk = m_chunks.back();
    OdDbStub* slot = chunk.data + chunk.count++;
    *slot = stub;
    ++m_size;
    return slot;
}

OdDbStub* StubStore::findInOrder(OdUInt64 handle) const
{
    // The last chunk whose first handle is not above the handle.
    auto chunk = std::upper_bound(m_chunks.begin(), m_chunks.end(), handle,
                                  [](OdUInt64 h, const Chunk& c) { return h < c.data[0].handle; });
    // With chunks opening at handles 10 and 80, handle 50 lands on the second, steps back to the
    // first and is searched there. Handle 5 is below every chunk and gives nullptr.
    if (chunk == m_chunks.begin())
        return nullptr;
    --chunk;
    OdDbStub* end = chunk->data + chunk->count;
    OdDbStub* found = std::lower_bound(chunk->data, end, handle,
                                       [](const OdDbStub& stub, OdUInt64 h) { return stub.handle < h; });
    return (found != end && found->handle == handle) ? found : nullptr;
}
