#pragma once
// OpenCASCADE's STL writer and reader, reached through a module of their own (tarvex-exchange-stl.so,
// beside this library) that is loaded when first needed: the STL toolkit brings OpenCASCADE's
// topology algorithms along, which a host that never writes a mesh need not load at its start.
#include <Message_ProgressRange.hxx>
#include <TopoDS_Shape.hxx>
#include <cstdint>
#include <string>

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

// The module's functions, loaded on the first call (a call meanwhile waits for that); null, with
// why in `failure`, when the module cannot be loaded.
const StlFunctions* StlModule(std::string& failure);
} // namespace exchange

// The function of the module that hands out its StlFunctions.
#define TARVEX_STL_FUNCTIONS_SYMBOL "TarvexStlFunctions"
