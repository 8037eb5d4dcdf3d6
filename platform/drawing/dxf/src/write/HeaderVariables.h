#pragma once
// The system variables of a drawing written as the HEADER section holds them: each variable with
// the group code files give it (HeaderVariableReader.h takes them back).
#include <string>

#include "drawing/DbDatabase.h"
#include "write/EntityWriter.h"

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
} // namespace dxf::detail
