#pragma once
// The one heap of all geometry containers: memory that one module grows another may free.
#include <cstddef>

#include "opennurbs/Export.h"

ON_DECL void* onmalloc(std::size_t size);
ON_DECL void* oncalloc(std::size_t count, std::size_t size);
ON_DECL void* onrealloc(void* memory, std::size_t size);
ON_DECL void onfree(void* memory);
