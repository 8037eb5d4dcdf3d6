/*
 * Holds a solid fill as four corner points with a normal and a thickness. Corners are indexed 0 to
 * 3, and every corner counts toward the extents and the finiteness check.
 */
#include "drawing/DbSolid.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbSolid, OdDbEntity, L"AcDbSolid", L"SOLID")

void OdDbSolid::getPointAt(OdUInt16 index, OdGePoint3d& point) const
{
    // The index is unsigned, so checking the upper bound covers every bad value.
    if (index > 3)
        throw OdError_InvalidIndex();
    point = m_points[index];
}

void OdDbSolid::setPointAt(OdUInt16 index, const OdGePoint3d& point)
{
    assertWriteEnabled();
    if (index > 3)
        throw OdError_InvalidIndex();
    m_points[index] = point;
}

void OdDbSolid::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDbSolid::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

OdResult OdDbSolid::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (auto& point : m_points)
        point.transformBy(xform);
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    // A normal that the matrix collapses to zero is kept as it was; otherwise it is renormalized,
    // which also lets non-uniform matrices through.
    if (!normal.isZeroLength())
        m_normal = normal.normal();
    m_thickness *= xform.scale();
    return eOk;
}

OdResult OdDbSolid::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    for (const auto& point : m_points)
        extents.addPoint(point);
    return eOk;
}

bool OdDbSolid::hasFiniteGeometry() const
{
    for (const auto& point : m_points)
        if (!isFinite(point))
            return false;
    return true;
}
