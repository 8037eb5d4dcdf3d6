#pragma once
// The seven containers of one import (points, lines, polylines, circles, arcs, NURBS curves,
// meshes), in the order they are filled, added to a drawing and counted.
#include "opennurbs.h"

namespace brelix
{
// The caller's containers, travelling together through the walk and its conversions.
struct GeometrySet
{
    ON_3dPointArray& points;
    ON_ClassArray<ON_Line>& lines;
    ON_ClassArray<ON_Polyline>& polylines;
    ON_ClassArray<ON_Circle>& circles;
    ON_ClassArray<ON_Arc>& arcs;
    ON_ClassArray<ON_NurbsCurve>& curves;
    ON_ClassArray<ON_Mesh>& meshes;

    // Empties every container, in the order above, releasing their memory.
    void Destroy()
    {
        points.Destroy();
        lines.Destroy();
        polylines.Destroy();
        circles.Destroy();
        arcs.Destroy();
        curves.Destroy();
        meshes.Destroy();
    }
};

// The containers themselves, as the caller of an import owns them.
struct ImportedGeometry
{
    ON_3dPointArray points;
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Polyline> polylines;
    ON_ClassArray<ON_Circle> circles;
    ON_ClassArray<ON_Arc> arcs;
    ON_ClassArray<ON_NurbsCurve> curves;
    ON_ClassArray<ON_Mesh> meshes;

    // All elements of all kinds.
    int Count() const
    {
        return points.Count() + lines.Count() + polylines.Count() + circles.Count() + arcs.Count() +
               curves.Count() + meshes.Count();
    }
};
} // namespace brelix
