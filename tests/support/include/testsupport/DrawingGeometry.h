#pragma once
// The eight containers that the bridge sorts a selection set's geometry into: an import's seven
// and the texts.
#include <vector>

#include "QVLDDOpenNURBS.h"
#include "testsupport/GeometrySet.h"

namespace testsupport
{
struct DrawingGeometry : GeometrySet
{
    ON_ClassArray<ON_TextEntity2> texts;

    // QVLDDOpenNURBS::GetGeometryFromSelectionSet into these containers; gives its result.
    int ReadFrom(const OdDbSelectionSetPtr& set, int clearFirst)
    {
        return QVLDDOpenNURBS::GetGeometryFromSelectionSet(set, points, lines, polylines, circles, arcs,
                                                           curves, meshes, texts, clearFirst);
    }
    // Points, lines, polylines, circles, arcs, curves, meshes, texts.
    std::vector<int> CountsByKind() const
    {
        return {points.Count(), lines.Count(),  polylines.Count(), circles.Count(),
                arcs.Count(),   curves.Count(), meshes.Count(),    texts.Count()};
    }
};
} // namespace testsupport
