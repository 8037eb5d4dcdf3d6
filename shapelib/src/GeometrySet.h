#pragma once
// The seven caller-owned containers that one import appends to, travelling together through the
// walk and its conversions.
#include "opennurbs.h"

namespace brelix
{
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
} // namespace brelix
