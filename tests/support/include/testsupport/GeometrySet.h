#pragma once
// The seven containers that an import fills, as one value the tests pass around and compare.
#include <cstdio>
#include <string>

#include "QVLBrelix.h"
#include "brelix/GeometrySet.h"

namespace testsupport
{
struct GeometrySet : brelix::ImportedGeometry
{
    // QVLBrelix::FileToGeometry into these containers; gives its result (1 read, 0 not).
    int Import(const CString& path, int surfaceType, int clearFirst = 0)
    {
        return QVLBrelix::FileToGeometry(path, points, lines, polylines, circles, arcs, curves, meshes,
                                         surfaceType, clearFirst);
    }
    // The same for a UTF-8 path, adding to what is there; true when the file was read.
    bool Read(const std::string& path, int surfaceType)
    {
        return Import(CString(path.c_str()), surfaceType) == 1;
    }

    // All elements of all kinds.
    long ElementCount() const { return Count(); }
    // "points lines polylines circles arcs curves meshes"
    std::string Counts() const
    {
        return std::to_string(points.Count()) + " " + std::to_string(lines.Count()) + " " +
               std::to_string(polylines.Count()) + " " + std::to_string(circles.Count()) + " " +
               std::to_string(arcs.Count()) + " " + std::to_string(curves.Count()) + " " +
               std::to_string(meshes.Count());
    }
    // The counts and a weighted sum of every mesh vertex: equal for equal imports.
    std::string Summary() const
    {
        double sum = 0.0;
        for (int m = 0; m < meshes.Count(); ++m)
            for (int v = 0; v < meshes[m].VertexCount(); ++v)
                sum += meshes[m].m_V[v].x + 2.0 * meshes[m].m_V[v].y + 3.0 * meshes[m].m_V[v].z;
        char text[64];
        std::snprintf(text, sizeof text, " %.17g", sum);
        return Counts() + text;
    }
};
} // namespace testsupport
