#include "opennurbs/MeshFace.h"

#include <utility>

namespace
{
bool InRange(int i, int count)
{
    return i >= 0 && i < count;
}

// Corners are one vertex when their indices agree or, with positions, their positions do.
bool Same(int a, int b, const ON_3fPoint* V)
{
    return a == b || (V && V[a] == V[b]);
}

bool ValidCorners(const int vi[4], int count, const ON_3fPoint* V)
{
    for (int k = 0; k < 4; ++k)
        if (!InRange(vi[k], count))
            return false;
    if (Same(vi[0], vi[1], V) || Same(vi[0], vi[2], V) || Same(vi[1], vi[2], V))
        return false;
    if (Same(vi[2], vi[3], V))
        return true; // the triangle form, once equal positions count as one vertex
    return !Same(vi[3], vi[0], V) && !Same(vi[3], vi[1], V) && !Same(vi[3], vi[2], V);
}
} // namespace

bool ON_MeshFace::IsValid(int mesh_vertex_count) const
{
    return ValidCorners(vi, mesh_vertex_count, nullptr);
}

bool ON_MeshFace::IsValid(int mesh_vertex_count, const ON_3fPoint* V) const
{
    return ValidCorners(vi, mesh_vertex_count, V);
}

bool ON_MeshFace::Repair(int mesh_vertex_count, const ON_3fPoint* V)
{
    if (ValidCorners(vi, mesh_vertex_count, V))
        return true;
    // Corners in order without bad indices; a triangle's repeated fourth index counts once.
    int corner[4];
    int n = 0;
    const int sides =
        (InRange(vi[2], mesh_vertex_count) && InRange(vi[3], mesh_vertex_count) && Same(vi[2], vi[3], V)) ? 3
                                                                                                          : 4;
    for (int k = 0; k < sides; ++k)
        if (InRange(vi[k], mesh_vertex_count))
            corner[n++] = vi[k];
    // Drop a corner that repeats the corner before it, cyclically.
    int kept[4];
    int m = 0;
    for (int k = 0; k < n; ++k)
        if (m == 0 || !Same(corner[k], kept[m - 1], V))
            kept[m++] = corner[k];
    while (m > 1 && Same(kept[m - 1], kept[0], V))
        --m;
    int repaired[4];
    if (m == 3)
        repaired[0] = kept[0], repaired[1] = kept[1], repaired[2] = repaired[3] = kept[2];
    else if (m == 4)
        repaired[0] = kept[0], repaired[1] = kept[1], repaired[2] = kept[2], repaired[3] = kept[3];
    else
        return false;
    if (!ValidCorners(repaired, mesh_vertex_count, V))
        return false;
    for (int k = 0; k < 4; ++k)
        vi[k] = repaired[k];
    return true;
}

void ON_MeshFace::Flip()
{
    if (IsTriangle())
    {
        std::swap(vi[1], vi[2]);
        vi[3] = vi[2];
    }
    else
        std::swap(vi[1], vi[3]);
}
