#pragma once
// Storage of database objects: blocks of a few sizes cut from large pre-mapped chunks and
// reused once freed. Chunks stay with the process. With TARVEX_PLAIN_ALLOCATION (sanitizer
// builds) every block comes from the C++ heap instead.
#include <cstddef>

void* poolAllocate(std::size_t bytes);
void poolFree(void* block, std::size_t bytes) noexcept;
