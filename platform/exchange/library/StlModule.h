#pragma once
// OpenCASCADE's STL writer and reader, reached through a module of their own (tarvex-exchange-stl.so,
// beside this library) that is loaded when first needed: the STL toolkit brings OpenCASCADE's
// topology algorithms along, which a host that never writes a mesh need not load at its start.
#include <string>

#include "StlFunctions.h"

namespace exchange
{
// The module's functions, loaded on the first call (a call meanwhile waits for that); null, with
// why in `failure`, when the module cannot be loaded.
const StlFunctions* StlModule(std::string& failure);
} // namespace exchange
