#include "write/DrawingExtents.h"

#include <algorithm>
#include <cmath>

#include "drawing/DbBlockTable.h"
#include "drawing/DbEntity.h"
#include "entities/EntityKinds.h"

namespace dxf::detail
{
namespace
{
// The view shows a twentieth more than the drawing on each side.
constexpr double kMargin = 1.1;
// An empty drawing's view, as new drawings open.
constexpr double kEmptyHeight = 1000.0;

bool IsFinite(const OdGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

OdGeExtents3d ModelSpaceExtents(const OdDbDatabase& database)
{
    OdGeExtents3d extents;
    OdDbBlockTableRecordPtr modelSpace = database.getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : modelSpace->entityIds())
    {
        if (id.isErased() || !KindForClass(id.objectClass()))
            continue;
        OdDbObjectPtr object = id.safeOpenObject();
        OdGeExtents3d part;
        // Entities without extents (rays, construction lines, bodies) and those the file
        // leaves out (coordinates not finite numbers) do not count.
        if (static_cast<const OdDbEntity&>(*object).getGeomExtents(part) == eOk && part.isValidExtents() &&
            IsFinite(part.minPoint()) && IsFinite(part.maxPoint()))
            extents.addExt(part);
    }
    return extents;
}

ViewOfExtents ViewShowing(const OdGeExtents3d& extents, double aspectRatio)
{
    if (!extents.isValidExtents())
        return {OdGePoint2d(0.0, 0.0), kEmptyHeight};
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    const double width = high.x - low.x;
    const double height = high.y - low.y;
    double shown = std::max(height, width / aspectRatio) * kMargin;
    // A drawing of one point, or of points along z only: a view of unit height around it.
    if (!(shown > 0.0) || !std::isfinite(shown))
        shown = 1.0;
    return {OdGePoint2d(low.x + width / 2.0, low.y + height / 2.0), shown};
}
} // namespace dxf::detail
