/*
 * Stores a lightweight polyline as four parallel per-vertex arrays (2D points, bulges, start
 * widths and end widths) plus a closed flag, elevation, normal and thickness. Every insert and
 * removal changes all four arrays together, so they stay the same length. Points live in the plane
 * given by the normal and elevation and are mapped to world coordinates with planeToWorld whenever
 * a 3D result is asked for. Segment i runs from vertex i to vertex i+1 using bulge i, and a closed
 * polyline adds a last segment back to vertex 0; parameters, explode and extents all walk the
 * segments this way. transformBy rewrites the plane as well as the points, so later 3D queries use
 * the new normal and elevation.
 */
#include "drawing/DbPolyline.h"

#include <algorithm>

#include "BulgeSegment.h"
#include "ExplodeSegments.h"
#include "ArcExtents.h"
#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve, L"AcDbPolyline", L"LWPOLYLINE")

namespace
{
// Shared bounds check for existing vertices: valid indices run from 0 to count-1, so every index
// fails on an empty polyline.
void checkIndex(unsigned int index, unsigned int count)
{
    if (index >= count)
        throw OdError_InvalidIndex();
}
} // namespace

void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth)
{
    assertWriteEnabled();
    // Unlike the other accessors, index may equal numVerts(), which appends after the last vertex;
    // the check runs before any array changes, so a throw leaves all four arrays aligned.
    if (index > numVerts())
        throw OdError_InvalidIndex();
    m_points.insertAt(index, point);
    m_bulges.insertAt(index, bulge);
    // Negative widths are stored as 0 here, while setWidthsAt passes them through
    // checkedNonNegative.
    m_startWidths.insertAt(index, startWidth > 0.0 ? startWidth : 0.0);
    m_endWidths.insertAt(index, endWidth > 0.0 ? endWidth : 0.0);
}

void OdDbPolyline::removeVertexAt(unsigned int index)
{
    assertWriteEnabled();
    checkIndex(index, numVerts());
    m_points.removeAt(index);
    m_bulges.removeAt(index);
    m_startWidths.removeAt(index);
    m_endWidths.removeAt(index);
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const
{
    checkIndex(index, numVerts());
    point = m_points[index];
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const
{
    checkIndex(index, numVerts());
    const OdGePoint2d& p = m_points[index];
    // The stored point is in the polyline's plane: the elevation supplies z, and planeToWorld for
    // the normal carries the point to world coordinates.
    point = OdGePoint3d(p.x, p.y, m_elevation).transformBy(OdGeMatrix3d::planeToWorld(m_normal));
}

void OdDbPolyline::setPointAt(unsigned int index, const OdGePoint2d& point)
{
    assertWriteEnabled();
    checkIndex(index, numVerts());
    m_points[index] = point;
}

double OdDbPolyline::getBulgeAt(unsigned int index) const
{
    checkIndex(index, numVerts());
    return m_bulges[index];
}

void OdDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    assertWriteEnabled();
    checkIndex(index, numVerts());
    m_bulges[index] = bulge;
}

void OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    checkIndex(index, numVerts());
    startWidth = m_startWidths[index];
    endWidth = m_endWidths[index];
}

void OdDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
    assertWriteEnabled();
    checkIndex(index, numVerts());
    m_startWidths[index] = checkedNonNegative(startWidth);
    m_endWidths[index] = checkedNonNegative(endWidth);
}

bool OdDbPolyline::hasBulges() const
{
    for (double bulge : m_bulges)
        if (bulge != 0.0)
            return true;
    return false;
}

bool OdDbPolyline::hasWidth() const
{
    for (unsigned int i = 0; i < numVerts(); ++i)
        if (m_startWidths[i] != 0.0 || m_endWidths[i] != 0.0)
            return true;
    return false;
}

void OdDbPolyline::setClosed(bool closed)
{
    assertWriteEnabled();
    m_closed = closed;
}

void OdDbPolyline::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

void OdDbPolyline::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDbPolyline::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

double OdDbPolyline::getConstantWidth() const
{
    if (numVerts() == 0)
        return 0.0;
    // The first start width is the reference. 0 is returned both for an empty polyline and
    // whenever any start or end width differs from it, so a result of 0 cannot tell a uniform zero
    // width from varying widths.
    const double width = m_startWidths[0];
    for (unsigned int i = 0; i < numVerts(); ++i)
        if (m_startWidths[i] != width || m_endWidths[i] != width)
            return 0.0;
    return width;
}

void OdDbPolyline::setConstantWidth(double width)
{
    assertWriteEnabled();
    checkedNonNegative(width);
    for (unsigned int i = 0; i < numVerts(); ++i)
        m_startWidths[i] = m_endWidths[i] = width;
}

OdResult OdDbPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDbPolyline::getEndParam(double& param) const
{
    const unsigned int count = numVerts();
    // Parameter i is vertex i. An open polyline with 4 vertices ends at 3; closing it adds the
    // segment back to vertex 0, so it ends at 4.
    param = count == 0 ? 0.0 : static_cast<double>(m_closed ? count : count - 1);
    return eOk;
}

OdResult OdDbPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
    const unsigned int count = numVerts();
    if (count == 0 || !paramInRange(param))
        return eInvalidInput;
    // An open polyline with one vertex has no segments, which leaves p at vertex 0; a closed one
    // with one vertex has a single segment running from vertex 0 to itself.
    const unsigned int segments = m_closed ? count : count - 1;
    OdGePoint2d p = m_points[0];
    if (segments > 0)
    {
        // The integer part of param picks the segment, clamped to the last one so that the end
        // parameter lands on that segment's end. For an open 4-vertex polyline, param 2.5 is
        // segment 2 at fraction 0.5, and param 3 is segment 2 at fraction 1.
        const unsigned int segment =
            std::min(static_cast<unsigned int>(std::floor(std::max(param, 0.0))), segments - 1);
        const double fraction = std::clamp(param - segment, 0.0, 1.0);
        p = pointOnBulge(m_points[segment], m_points[(segment + 1) % count], m_bulges[segment], fraction);
    }
    point = OdGePoint3d(p.x, p.y, m_elevation).transformBy(OdGeMatrix3d::planeToWorld(m_normal));
    return eOk;
}

OdResult OdDbPolyline::explode(OdRxObjectPtrArray& entitySet) const
{
    const unsigned int count = numVerts();
    // Fewer than two vertices explode to nothing; each segment becomes one piece from
    // newBulgeSegmentPiece, made from its two vertices, its bulge and the polyline's plane.
    const unsigned int segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    for (unsigned int i = 0; i < segments; ++i)
        entitySet.append(OdRxObjectPtr(newBulgeSegmentPiece(*this, m_points[i], m_points[(i + 1) % count],
                                                            m_bulges[i], m_normal, m_elevation)));
    return eOk;
}

OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    normal.normalize();
    const bool mirrored = xform.det() < 0.0;
    // Points leave through the old plane and enter through the new one, so each ends with x and y
    // in the new plane and z as its height along the new normal.
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    double elevation = m_elevation;
    for (unsigned int i = 0; i < numVerts(); ++i)
    {
        OdGePoint3d p(m_points[i].x, m_points[i].y, m_elevation);
        p.transformBy(toWorld).transformBy(xform).transformBy(toPlane);
        m_points[i] = OdGePoint2d(p.x, p.y);
        // Every vertex starts at the same elevation, so the z of any of them, here the last,
        // becomes the new elevation.
        elevation = p.z;
        if (mirrored)
            m_bulges[i] = -m_bulges[i];
    }
    // With no vertices, the plane's origin at the old elevation is carried through the same maps
    // to find the new elevation.
    if (numVerts() == 0)
    {
        OdGePoint3d p(0.0, 0.0, m_elevation);
        elevation = p.transformBy(toWorld).transformBy(xform).transformBy(toPlane).z;
    }
    // Widths and thickness are multiplied by the matrix's scale factor; scalesUniformly above has
    // already refused matrices whose scale differs by direction.
    const double scale = xform.scale();
    for (unsigned int i = 0; i < numVerts(); ++i)
    {
        m_startWidths[i] *= scale;
        m_endWidths[i] *= scale;
    }
    m_normal = normal;
    m_elevation = elevation;
    m_thickness *= scale;
    return eOk;
}

OdResult OdDbPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    const unsigned int count = numVerts();
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    // A lone vertex has no segment, so it is added as a point. With no vertices nothing is added,
    // and the empty extents give eInvalidInput.
    if (count == 1)
        extents.addPoint(OdGePoint3d(m_points[0].x, m_points[0].y, m_elevation).transformBy(toWorld));
    const unsigned int segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    for (unsigned int i = 0; i < segments; ++i)
        addBulgeExtents(extents, m_points[i], m_points[(i + 1) % count], m_bulges[i], m_elevation, toWorld);
    return extents.isValidExtents() ? eOk : eInvalidInput;
}

bool OdDbPolyline::hasFiniteGeometry() const
{
    // Widths and thickness are not checked; only the points, the bulges and the elevation must be
    // finite.
    for (unsigned int i = 0; i < numVerts(); ++i)
        if (!isFinite(m_points[i]) || !std::isfinite(m_bulges[i]))
            return false;
    return std::isfinite(m_elevation);
}
