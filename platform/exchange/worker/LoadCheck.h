#pragma once
#include <XSControl_Reader.hxx>
#include <string>

namespace exchange
{
// What OpenCASCADE's own check of a loaded file found wrong with it, counted as its messages count
// them: "5 syntax errors and 65 unresolved references" (or the entities it found faulty, when the
// file itself has no fault). Empty when the check found no fault. A file can load and transfer in
// spite of them, losing what they touch.
std::string DescribeLoadFaults(const XSControl_Reader& reader);
} // namespace exchange
