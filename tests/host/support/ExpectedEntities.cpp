/*
 * Turns a GeometrySet into the DXF entity counts an import should produce, under the same kind
 * names as DxfReport::counts. Plain elements count one each, NURBS curves are sorted by shape, and
 * meshes follow meshType through AddMesh. Kinds left at zero are dropped, so the map can equal a
 * report that lists only kinds present.
 */
#include "ExpectedEntities.h"

#include <sstream>

#include "QVLBrelix.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
constexpr int kPolyfaceLimit = 32767;
constexpr double kCurveTolerance = 1e-12;

const char* NurbsCurveKind(const ON_NurbsCurve& curve)
{
    if (curve.IsLinear(kCurveTolerance))
        return "LINE";
    ON_Arc arc;
    if (curve.IsArc(nullptr, &arc, kCurveTolerance))
        return arc.IsCircle() ? "CIRCLE" : "ARC";
    return "SPLINE";
}

void AddMesh(const ON_Mesh& mesh, int meshType, EntityCounts& counts)
{
    switch (meshType)
    {
    case 0:
        // Both counts must fit; e.g. 40,000 faces on 100 vertices exceed the limit and add 40,000
        // 3D faces instead of one polyface.
        if (mesh.VertexCount() <= kPolyfaceLimit && mesh.FaceCount() <= kPolyfaceLimit)
            counts["POLYFACE"] += 1;
        else
            counts["3DFACE"] += mesh.FaceCount();
        break;
    case 1:
        counts["3DFACE"] += mesh.FaceCount();
        break;
    case 2:
        counts["LINE"] += mesh.Topology().TopEdgeCount();
        break;
    case 3:
        counts["POINT"] += mesh.Topology().TopVertexCount();
        break;
    default:
        break;
    }
}
} // namespace

EntityCounts ExpectedEntities(const testsupport::GeometrySet& geometry, int meshType)
{
    EntityCounts counts;
    counts["POINT"] += geometry.points.Count();
    counts["LINE"] += geometry.lines.Count();
    counts["POLYLINE"] += geometry.polylines.Count();
    counts["CIRCLE"] += geometry.circles.Count();
    counts["ARC"] += geometry.arcs.Count();
    for (int i = 0; i < geometry.curves.Count(); ++i)
        counts[NurbsCurveKind(geometry.curves[i])] += 1;
    for (int i = 0; i < geometry.meshes.Count(); ++i)
        AddMesh(geometry.meshes[i], meshType, counts);
    // erase returns the next iterator, so the loop steps on its own only when it keeps an entry.
    for (auto it = counts.begin(); it != counts.end();)
        it = it->second == 0 ? counts.erase(it) : std::next(it);
    return counts;
}

std::string Describe(const EntityCounts& counts)
{
    std::ostringstream text;
    for (const auto& [kind, count] : counts)
        text << (text.tellp() > 0 ? ", " : "") << kind << ": " << count;
    return text.str();
}
} // namespace tarvex_test
