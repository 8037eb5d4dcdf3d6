/*
 * Implements the point entity as a position with a unit normal and a thickness. transformBy moves
 * the position and re-normalizes the normal, and the extents are the position alone.
 */
#include "drawing/DbPoint.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbPoint, OdDbEntity, L"AcDbPoint", L"POINT")

void OdDbPoint::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDbPoint::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDbPoint::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    // A transform that collapses the normal to zero keeps the old normal.
    if (!normal.isZeroLength())
        m_normal = normal.normal();
    return eOk;
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& extents) const
{
    // The box is degenerate, with both corners at the position.
    extents = OdGeExtents3d(m_position, m_position);
    return eOk;
}

bool OdDbPoint::hasFiniteGeometry() const
{
    return isFinite(m_position);
}
