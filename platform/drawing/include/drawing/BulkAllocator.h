#pragma once
// Memory for large arrays of the database. Large blocks are mapped with their pages present
// from the start: on virtual machines a first touch of each page costs far more than mapping
// many pages at once.
#include <cstddef>
#include <new>

#include "drawing/DrawingExport.h"

DRAWING_API void* odDbBulkAllocate(std::size_t bytes);
DRAWING_API void odDbBulkFree(void* block, std::size_t bytes) noexcept;

template <class T> class OdDbBulkAllocator
{
public:
    typedef T value_type;
    OdDbBulkAllocator() = default;
    template <class U> OdDbBulkAllocator(const OdDbBulkAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(odDbBulkAllocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { odDbBulkFree(block, count * sizeof(T)); }
    template <class U> bool operator==(const OdDbBulkAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const OdDbBulkAllocator<U>&) const noexcept { return false; }
};
