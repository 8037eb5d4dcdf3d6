#pragma once
// The seven result containers of an import, with a summary the tests compare.
#include <string>

#include "QVLBrelix.h"

namespace testsupport
{
struct GeometryContainers
{
    ON_3dPointArray points;
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Polyline> polylines;
    ON_ClassArray<ON_Circle> circles;
    ON_ClassArray<ON_Arc> arcs;
    ON_ClassArray<ON_NurbsCurve> curves;
    ON_ClassArray<ON_Mesh> meshes;

    int Import(const CString& path, int surfaceType, int clearFirst = 0)
    {
        return QVLBrelix::FileToGeometry(path, points, lines, polylines, circles, arcs, curves, meshes, surfaceType,
                                         clearFirst);
    }

    // "points lines polylines circles arcs curves meshes"
    std::string Counts() const
    {
        return std::to_string(points.Count()) + " " + std::to_string(lines.Count()) + " " +
               std::to_string(polylines.Count()) + " " + std::to_string(circles.Count()) + " " +
               std::to_string(arcs.Count()) + " " + std::to_string(curves.Count()) + " " +
               std::to_string(meshes.Count());
    }
};
} // namespace testsupport
