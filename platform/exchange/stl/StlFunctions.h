#pragma once
// What the STL module (tarvex-exchange-stl.so) offers the exchange library, which loads it when it
// first writes or reads STL: OpenCASCADE's STL writer and reader, behind one table of functions.
#include <Message_ProgressRange.hxx>
#include <TopoDS_Shape.hxx>
#include <cstdint>

#include "opennurbs.h"

namespace exchange
{
struct StlFunctions
{
    // Writes the `triangles` triangles of the faces of `shape` to `file`, binary or ASCII STL;
    // false when the file could not be written whole. OpenCASCADE's exceptions pass through.
    bool (*write)(const TopoDS_Shape& shape, std::uint64_t triangles, const char* file, bool binary);
    // Reads `file` and appends one mesh per solid to `meshes`; false, `meshes` untouched, when it
    // is not valid STL. OpenCASCADE's exceptions and std::bad_alloc pass through.
    bool (*read)(const char* file, ON_ClassArray<ON_Mesh>& meshes, const Message_ProgressRange& progress);
};
} // namespace exchange

// The function of the module that hands out its StlFunctions.
#define TARVEX_STL_FUNCTIONS_SYMBOL "TarvexStlFunctions"
