/*
 * Stores an infinite line as a base point and a unit direction, so the point at parameter t lies t
 * units from the base along the direction. The setters check write access and reject a zero or
 * non-finite direction. The curve reports no start or end parameters or points.
 */
#include "drawing/DbXline.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbXline, OdDbCurve, L"AcDbXline", L"XLINE")

void OdDbXline::setBasePoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_base = point;
}

void OdDbXline::setUnitDir(const OdGeVector3d& direction)
{
    assertWriteEnabled();
    m_direction = checkedUnitNormal(direction);
}

void OdDbXline::setSecondPoint(const OdGePoint3d& point)
{
    // A second point equal to the base gives a zero vector, which setUnitDir rejects.
    setUnitDir(point - m_base);
}

OdResult OdDbXline::getStartParam(double&) const
{
    return eNotApplicable;
}
OdResult OdDbXline::getEndParam(double&) const
{
    return eNotApplicable;
}
OdResult OdDbXline::getStartPoint(OdGePoint3d&) const
{
    return eNotApplicable;
}
OdResult OdDbXline::getEndPoint(OdGePoint3d&) const
{
    return eNotApplicable;
}

OdResult OdDbXline::getPointAtParam(double param, OdGePoint3d& point) const
{
    if (!std::isfinite(param))
        return eInvalidInput;
    point = m_base + m_direction * param;
    return eOk;
}

OdResult OdDbXline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The direction is transformed on a copy first, so a matrix that collapses it returns
    // eInvalidInput with base and direction unchanged.
    OdGeVector3d direction = m_direction;
    direction.transformBy(xform);
    if (direction.isZeroLength())
        return eInvalidInput;
    m_base.transformBy(xform);
    m_direction = direction.normal();
    return eOk;
}

bool OdDbXline::hasFiniteGeometry() const
{
    return isFinite(m_base) && isFinite(m_direction);
}
