#pragma once
// Drawings on disk: DXF files opened into a drawing database and drawings saved as DXF.
#include <string>

#include "drawing/DbDatabase.h"

namespace cadhost
{
// An empty drawing.
OdDbDatabasePtr NewDrawing();
// Raises HostError(kDrawingFailed) with the reason when the file cannot be read as a drawing.
OdDbDatabasePtr OpenDrawing(const std::string& path);
// Writes the drawing to a new file beside `path` and renames it over `path` only when complete,
// so that a failed save never damages an earlier drawing. Raises HostError(kDrawingFailed).
void SaveDrawing(OdDbDatabase& database, const std::string& path);
} // namespace cadhost
