#pragma once
// Compares two dumps line by line: texts and integers exactly, reals to the last bit, and reals
// under a "w:" key (world positions derived from object coordinates) within a tolerance.
#include <string>

namespace dxftest
{
// Empty when the dumps agree; else the first differences, one per line, with their context.
// Lines starting with "audit" or "#" are ignored.
std::string CompareDumps(const std::string& expected, const std::string& actual,
                         double worldTolerance = 1.0e-9);
} // namespace dxftest
