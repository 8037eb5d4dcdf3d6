/*
 * Wraps the C allocator. Requests of zero size are raised to one byte, so malloc and calloc are
 * never asked for zero bytes. onrealloc to size zero frees the block and returns null instead of
 * calling realloc.
 */
#include "opennurbs/Memory.h"

#include <cstdlib>

void* onmalloc(std::size_t size)
{
    return std::malloc(size ? size : 1);
}

void* oncalloc(std::size_t count, std::size_t size)
{
    return std::calloc(count ? count : 1, size ? size : 1);
}

void* onrealloc(void* memory, std::size_t size)
{
    if (size == 0)
    {
        std::free(memory);
        return nullptr;
    }
    return std::realloc(memory, size);
}

void onfree(void* memory)
{
    std::free(memory);
}
