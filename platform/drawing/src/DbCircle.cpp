/*
 * Stores a circle as center, radius, unit normal and thickness, and answers the curve queries for
 * it. Parameters run from 0 to 2π, and points come from the axes that ocsAxes derives from the
 * normal. Extents come from a closed formula per world axis. Each setter and transformBy first
 * calls assertWriteEnabled, so the object must be open for write.
 */
#include "drawing/DbCircle.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbCircle, OdDbCurve, L"AcDbCircle", L"CIRCLE")

void OdDbCircle::setCenter(const OdGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
}

void OdDbCircle::setRadius(double radius)
{
    assertWriteEnabled();
    m_radius = checkedNonNegative(radius);
}

void OdDbCircle::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDbCircle::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

OdResult OdDbCircle::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDbCircle::getEndParam(double& param) const
{
    param = Oda2PI;
    return eOk;
}

OdResult OdDbCircle::getPointAtParam(double param, OdGePoint3d& point) const
{
    if (!std::isfinite(param))
        return eInvalidInput;
    OdGeVector3d xAxis, yAxis;
    ocsAxes(m_normal, xAxis, yAxis);
    // Parameter 0 lies on xAxis at distance m_radius from the center, and π/2 lies on yAxis. Any
    // finite value is accepted, including values outside [0, 2π], because the circle repeats.
    point = m_center + (xAxis * std::cos(param) + yAxis * std::sin(param)) * m_radius;
    return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Under a uniform scale the transformed normal stays perpendicular to the plane, and one
    // factor can scale both radius and thickness.
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    m_center.transformBy(xform);
    m_normal = normal.normal();
    // Radius and thickness both take the matrix scale factor: a scale of 3 turns radius 2 into 6.
    m_radius *= xform.scale();
    m_thickness *= xform.scale();
    return eOk;
}

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& extents) const
{
    // Along each world axis the circle reaches radius * sin(angle between axis and normal).
    const OdGeVector3d n = m_normal;
    // The max keeps a normal component that rounds just past 1 from giving a square root of a
    // negative number. Example: normal (0,0,1) and radius 2 give reach (2,2,0).
    const OdGeVector3d reach(m_radius * std::sqrt(std::max(0.0, 1.0 - n.x * n.x)),
                             m_radius * std::sqrt(std::max(0.0, 1.0 - n.y * n.y)),
                             m_radius * std::sqrt(std::max(0.0, 1.0 - n.z * n.z)));
    extents.set(m_center - reach, m_center + reach);
    return eOk;
}

bool OdDbCircle::hasFiniteGeometry() const
{
    return isFinite(m_center) && std::isfinite(m_radius);
}
