#pragma once
// The system variables of a drawing taken from the HEADER section.
#include <string>
#include <vector>

#include "read/ReadContext.h"
#include "tags/TagReader.h"

namespace dxf::detail
{
// Sets the drawing's variable of that name (without '$') from the pairs the file gives it. A
// name the drawing does not know is passed over; a value it refuses is reported.
void ApplyHeaderVariable(const std::string& name, const std::vector<Tag>& values, ReadContext& in,
                         std::size_t line);
} // namespace dxf::detail
