#include "drawing/BulkAllocator.h"

#include <cstdlib>
#include <limits>
#include <sys/mman.h>

namespace
{
// Below this size the C library's heap serves. In sanitizer builds it serves every size, so
// that an overrun of a large block is seen too.
#ifdef TARVEX_PLAIN_ALLOCATION
constexpr std::size_t kMappedFrom = std::numeric_limits<std::size_t>::max();
#else
constexpr std::size_t kMappedFrom = 256 * 1024;
#endif
} // namespace

void* odDbBulkAllocate(std::size_t bytes)
{
    if (bytes < kMappedFrom)
    {
        void* block = std::malloc(bytes ? bytes : 1);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    void* block =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

void odDbBulkFree(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes < kMappedFrom)
        std::free(block);
    else
        munmap(block, bytes);
}
