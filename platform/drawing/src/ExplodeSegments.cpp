/*
 * Turns one bulged polyline segment into a line or arc entity that carries the source's
 * properties. Its two-dimensional vertices are lifted to the elevation and mapped from the
 * normal's object coordinate system to world coordinates.
 */
#include "ExplodeSegments.h"

#include "BulgeSegment.h"
#include "GeometryChecks.h"

OdDbEntityPtr newBulgeSegmentPiece(const OdDbEntity& source, const OdGePoint2d& from, const OdGePoint2d& to,
                                   double bulge, const OdGeVector3d& normal, double elevation)
{
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
    auto world = [&](const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, elevation).transformBy(toWorld); };
    BulgeArc arc;
    // When bulgeArc finds no arc for these vertices and this bulge, a straight line joins the
    // mapped points.
    if (!bulgeArc(from, to, bulge, arc))
        return newLinePiece(source, world(from), world(to));
    OdDbArcPtr piece = newPieceOf<OdDbArc>(source);
    piece->setNormal(normal);
    piece->setCenter(world(arc.center));
    piece->setRadius(arc.radius);
    // Arcs run counter-clockwise: a clockwise bulge is the arc from the end back to the start.
    const double start = arc.sweep > 0.0 ? arc.startAngle : arc.startAngle + arc.sweep;
    piece->setStartAngle(start);
    // For a sweep of -π/2 from startAngle 0, the arc runs from -π/2 to 0.
    piece->setEndAngle(start + std::fabs(arc.sweep));
    return piece;
}
