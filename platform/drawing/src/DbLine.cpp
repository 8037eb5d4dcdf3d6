#include "drawing/DbLine.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbLine, OdDbCurve, L"AcDbLine", L"LINE")

void OdDbLine::setStartPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_start = point;
}

void OdDbLine::setEndPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_end = point;
}

void OdDbLine::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDbLine::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

OdResult OdDbLine::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDbLine::getEndParam(double& param) const
{
    param = m_start.distanceTo(m_end);
    return eOk;
}

OdResult OdDbLine::getStartPoint(OdGePoint3d& point) const
{
    point = m_start;
    return eOk;
}

OdResult OdDbLine::getEndPoint(OdGePoint3d& point) const
{
    point = m_end;
    return eOk;
}

OdResult OdDbLine::getPointAtParam(double param, OdGePoint3d& point) const
{
    if (!paramInRange(param))
        return eInvalidInput;
    const double length = m_start.distanceTo(m_end);
    point = length > 0.0 ? m_start + (m_end - m_start) * (param / length) : m_start;
    return eOk;
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    if (!normal.isZeroLength())
        m_normal = normal.normal();
    m_thickness *= xform.scale();
    return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    extents.addPoint(m_start).addPoint(m_end);
    return eOk;
}

bool OdDbLine::hasFiniteGeometry() const { return isFinite(m_start) && isFinite(m_end); }
