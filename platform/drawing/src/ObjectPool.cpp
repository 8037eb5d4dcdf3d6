#include "ObjectPool.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "drawing/BulkAllocator.h"

#ifdef TARVEX_PLAIN_ALLOCATION
// Sanitizer builds: every object from the C++ heap, so that a use after free or an overrun is
// seen (reused pool blocks would hide both).
void* poolAllocate(std::size_t bytes)
{
    return ::operator new(bytes ? bytes : 1);
}

void poolFree(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}
#else
namespace
{
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestPooled = 1024;
// Chunks are populated when they are mapped; they grow from the first to the largest size, so that
// a small drawing does not hold the memory of a large one's chunk.
constexpr std::size_t kFirstChunkBytes = 256u << 10;
constexpr std::size_t kLargestChunkBytes = 4u << 20;

class Pool
{
public:
    void* allocate(std::size_t bytes)
    {
        const std::size_t sizeClass = (bytes + kGranule - 1) / kGranule;
        Lock lock(m_busy);
        if (Node* node = m_free[sizeClass])
        {
            m_free[sizeClass] = node->next;
            return node;
        }
        const std::size_t size = sizeClass * kGranule;
        // Compared as a distance: before the first chunk both pointers are null, and adding to a
        // null pointer is undefined.
        if (static_cast<std::size_t>(m_end - m_cursor) < size)
        {
            // The rest of the old chunk is too small for this block; it stays unused.
            m_cursor = static_cast<char*>(odDbBulkAllocate(m_nextChunkBytes));
            m_end = m_cursor + m_nextChunkBytes;
            m_nextChunkBytes = std::min(2 * m_nextChunkBytes, kLargestChunkBytes);
        }
        void* block = m_cursor;
        m_cursor += size;
        return block;
    }

    void release(void* block, std::size_t bytes) noexcept
    {
        const std::size_t sizeClass = (bytes + kGranule - 1) / kGranule;
        Lock lock(m_busy);
        Node* node = static_cast<Node*>(block);
        node->next = m_free[sizeClass];
        m_free[sizeClass] = node;
    }

private:
    struct Node
    {
        Node* next;
    };
    // Objects are made on the command thread; the lock only guards against a stray other one.
    struct Lock
    {
        explicit Lock(std::atomic_flag& flag) : m_flag(flag)
        {
            while (m_flag.test_and_set(std::memory_order_acquire))
            {
            }
        }
        ~Lock() { m_flag.clear(std::memory_order_release); }
        std::atomic_flag& m_flag;
    };

    Node* m_free[kLargestPooled / kGranule + 1] = {};
    char* m_cursor = nullptr;
    char* m_end = nullptr;
    std::size_t m_nextChunkBytes = kFirstChunkBytes;
    std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
};

// Never destroyed: objects may be freed during the process's static destruction.
Pool& pool()
{
    static Pool* instance = new Pool;
    return *instance;
}
} // namespace

void* poolAllocate(std::size_t bytes)
{
    if (bytes > kLargestPooled)
        return ::operator new(bytes);
    return pool().allocate(bytes ? bytes : 1);
}

void poolFree(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes > kLargestPooled)
        ::operator delete(block);
    else
        pool().release(block, bytes ? bytes : 1);
}
#endif
