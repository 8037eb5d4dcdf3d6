#pragma once
// A drawing read from a file older than R2000 keeps what it does not model as R2000 has it, so
// that saving writes it like any other file's: the records get R2000's subclass markers (their
// values, names and flags as the file gave them); what R2000 has no place for (classes, objects and
// sections of other names, which older files do not have) is left to the drawing's own.
#include "kept/KeptDrawing.h"

namespace dxf::detail
{
// Raises everything the kept drawing holds; the drawing's objects have their file handles.
void RaiseOlderFile(KeptDrawing& kept, const OdDbDatabase& database);
} // namespace dxf::detail
