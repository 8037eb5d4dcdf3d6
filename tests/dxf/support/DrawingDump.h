#pragma once
// A drawing printed in the form tests/dxf/ezdxf/dump.py prints a DXF file read by ezdxf, so
// that the two can be compared value by value: layers, then the entities of model space,
// paper space and each block.
#include <string>

#include "DrawingSdk.h"

namespace dxftest
{
std::string DumpDrawing(const OdDbDatabase& database);
} // namespace dxftest
