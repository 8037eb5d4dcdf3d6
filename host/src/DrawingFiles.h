#pragma once
// Drawings on disk: DXF files opened into a drawing database and drawings saved as DXF.
#include <string>

#include "drawing/DbDatabase.h"
#include "dxf/DrawingLock.h"

namespace cadhost
{
// An empty drawing.
OdDbDatabasePtr NewDrawing();
// Holds the drawing file at `path`, which a save will replace, from now until the lock goes, so
// that another cadhost does not open it meanwhile; waits a few seconds for one that holds it.
// Raises HostError(kDrawingFailed) naming the drawing when that one keeps it. Holds nothing for an
// empty path and for a drawing not there yet.
dxf::DrawingLock LockDrawing(const std::string& path);
// Raises HostError(kDrawingFailed) with the reason when the file cannot be read as a drawing.
OdDbDatabasePtr OpenDrawing(const std::string& path);
// Raises HostError(kDrawingFailed) when a drawing could not be saved at `path`: checked before an
// import, so that its work is not lost at the end.
void CheckDrawingOutput(const std::string& path);
// Raises HostError(kDrawingFailed) when the drawing opened from `path` holds something that
// saving cannot keep (the warnings of opening name it): it is then not saved over itself unless
// an explicit -o asks for it.
void CheckSavingOverItselfKeepsAll(const OdDbDatabase& database, const std::string& path);
// Writes the drawing to a new file beside `path` and renames it over `path` only when complete,
// so that a failed save never damages an earlier drawing; `keepBackup` first keeps the file
// replaced as its backup (plan.dxf -> plan.bak). Raises HostError(kDrawingFailed). Gives the
// backup's path, empty when none was made.
std::string SaveDrawing(OdDbDatabase& database, const std::string& path, bool keepBackup = false);
} // namespace cadhost
