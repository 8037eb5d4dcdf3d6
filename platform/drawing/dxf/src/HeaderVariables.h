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
// The variables the document writer itself writes from what it saves, before the others:
// $ACADVER, $DWGCODEPAGE, $HANDSEED, $EXTMIN and $EXTMAX (name without '$'). A value of one of
// these that a drawing carries from its file is never written instead.
bool IsWrittenByDocument(const std::string& name);

// Every other system variable of the drawing.
void WriteHeaderVariables(const OdDbDatabase& database, EntityWriter& out);
// One variable (name without '$') with its name; false, with nothing written, for a variable
// the drawing does not have or cannot write.
bool WriteHeaderVariable(const OdDbDatabase& database, const std::string& name, EntityWriter& out);

// Sets the drawing's variable of that name (without '$') from the pairs the file gives it. A
// name the drawing does not know is passed over; a value it refuses is reported.
void ApplyHeaderVariable(const std::string& name, const std::vector<Tag>& values, ReadContext& in,
                         std::size_t line);
} // namespace dxf::detail
