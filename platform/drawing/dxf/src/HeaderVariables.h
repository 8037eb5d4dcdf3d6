#pragma once
// The system variables of a drawing as the HEADER section holds them: each variable with the
// group code files give it, in both directions.
#include <vector>

#include "EntityWriter.h"
#include "ReadContext.h"
#include "TagReader.h"
#include "drawing/DbDatabase.h"

namespace dxf::detail
{
// Every system variable of the drawing after $ACADVER, $DWGCODEPAGE and $HANDSEED.
void WriteHeaderVariables(const OdDbDatabase& database, EntityWriter& out);

// Sets the drawing's variable of that name (without '$') from the pairs the file gives it. A
// name the drawing does not know is passed over; a value it refuses is reported.
void ApplyHeaderVariable(const std::string& name, const std::vector<Tag>& values, ReadContext& in,
                         std::size_t line);
} // namespace dxf::detail
