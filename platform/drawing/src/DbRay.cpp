/*
 * Holds a ray as a base point and a unit direction and maps parameter t to base + t·direction, so
 * t is the distance from the base. The ray starts at parameter 0 and has no end, so both end
 * queries report eNotApplicable.
 */
#include "drawing/DbRay.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbRay, OdDbCurve, L"AcDbRay", L"RAY")

void OdDbRay::setBasePoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_base = point;
}

void OdDbRay::setUnitDir(const OdGeVector3d& direction)
{
    assertWriteEnabled();
    m_direction = checkedUnitNormal(direction);
}

void OdDbRay::setSecondPoint(const OdGePoint3d& point)
{
    // The direction is taken from the current base, so the base must be set first for the second
    // point to lie on the ray.
    setUnitDir(point - m_base);
}

OdResult OdDbRay::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDbRay::getEndParam(double&) const
{
    return eNotApplicable;
}

OdResult OdDbRay::getEndPoint(OdGePoint3d&) const
{
    return eNotApplicable;
}

OdResult OdDbRay::getPointAtParam(double param, OdGePoint3d& point) const
{
    // Written as !(param >= 0.0) so that NaN is refused along with negative values.
    if (!(param >= 0.0) || !std::isfinite(param))
        return eInvalidInput;
    point = m_base + m_direction * param;
    return eOk;
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdGeVector3d direction = m_direction;
    direction.transformBy(xform);
    // The direction is checked before the base moves, so a matrix that collapses the direction
    // leaves the ray unchanged.
    if (direction.isZeroLength())
        return eInvalidInput;
    m_base.transformBy(xform);
    m_direction = direction.normal();
    return eOk;
}

bool OdDbRay::hasFiniteGeometry() const
{
    return isFinite(m_base) && isFinite(m_direction);
}
