#pragma once
// What a reader needs to show a drawing at once: the box around the model-space entities
// ($EXTMIN, $EXTMAX) and the active viewport's view of it.
#include "drawing/DbDatabase.h"
#include "drawing/GeExtents3d.h"
#include "drawing/GePoint2d.h"

namespace dxf::detail
{
// The box around the model-space entities that the file holds; invalid when there is none.
// Each entity gives its own extents: exact for points, lines, circles and arcs, meshes and
// polylines (their vertices and bulge arcs), a bound for splines (the control points). Entities
// kept from the file the drawing was opened from as its text are not measured here
// (FileContent::keptExtents).
OdGeExtents3d ModelSpaceExtents(const OdDbDatabase& database);

// A view straight down the z axis.
struct ViewOfExtents
{
    OdGePoint2d centre;
    double height;
};
// The view that shows `extents` whole with a margin, in a viewport of width / height
// `aspectRatio`; for none the view of an empty drawing.
ViewOfExtents ViewShowing(const OdGeExtents3d& extents, double aspectRatio);
} // namespace dxf::detail
