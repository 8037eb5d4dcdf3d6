/*
 * Chooses how a drawing is written: with what was kept from the file it was opened from, or else
 * with a new drawing's minimum.
 */
#include "write/FileContent.h"

#include "kept/OpenedFileContent.h"
#include "write/NewDrawingContent.h"

namespace dxf::detail
{
FileContent::~FileContent() = default;

std::unique_ptr<FileContent> FileContentOf(const OdDbDatabase& database)
{
    if (const KeptDrawing* kept = KeptDrawing::of(database))
        return std::make_unique<OpenedFileContent>(*kept);
    return std::make_unique<NewDrawingContent>();
}
} // namespace dxf::detail
