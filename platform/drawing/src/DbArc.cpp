/*
 * Models a circular arc as centre, radius, normal, and start and end angles measured in the
 * coordinate system of the normal, whose axes ocsAxes supplies. The sweep is always derived from
 * the two angles as a positive turn. Parameters are angles, each mapping straight to the point at
 * that angle. Transforming rebuilds centre, normal and angles from transformed points.
 */
#include "drawing/DbArc.h"

#include "ArcExtents.h"
#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbArc, OdDbCurve, L"AcDbArc", L"ARC")

namespace
{
// The angle of a world point about the centre in the object coordinate system of normal.
double ocsAngle(const OdGeVector3d& normal, const OdGeVector3d& fromCenter)
{
    OdGeVector3d xAxis, yAxis;
    ocsAxes(normal, xAxis, yAxis);
    // atan2 gives (-π, π]; adding a turn brings negative results into [0, 2π).
    double angle = std::atan2(fromCenter.dotProduct(yAxis), fromCenter.dotProduct(xAxis));
    if (angle < 0.0)
        angle += Oda2PI;
    return angle;
}
} // namespace

void OdDbArc::setCenter(const OdGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
}

void OdDbArc::setRadius(double radius)
{
    assertWriteEnabled();
    m_radius = checkedNonNegative(radius);
}

void OdDbArc::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDbArc::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

void OdDbArc::setStartAngle(double angle)
{
    assertWriteEnabled();
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    m_startAngle = angle;
}

void OdDbArc::setEndAngle(double angle)
{
    assertWriteEnabled();
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    m_endAngle = angle;
}

double OdDbArc::sweepAngle() const
{
    // The result always lies in (0, 2π]. Start 3π/2 with end π/2 gives fmod -π, then π; equal
    // angles give a full turn, not zero.
    double sweep = std::fmod(m_endAngle - m_startAngle, Oda2PI);
    if (sweep <= 0.0)
        sweep += Oda2PI;
    return sweep;
}

OdResult OdDbArc::getStartParam(double& param) const
{
    param = m_startAngle;
    return eOk;
}

OdResult OdDbArc::getEndParam(double& param) const
{
    // Kept as given when it lies above the start within one turn; otherwise brought there.
    param = (m_endAngle > m_startAngle && m_endAngle - m_startAngle <= Oda2PI) ? m_endAngle
                                                                               : m_startAngle + sweepAngle();
    return eOk;
}

OdResult OdDbArc::getPointAtParam(double param, OdGePoint3d& point) const
{
    if (!paramInRange(param))
        return eInvalidInput;
    OdGeVector3d xAxis, yAxis;
    ocsAxes(m_normal, xAxis, yAxis);
    point = m_center + (xAxis * std::cos(param) + yAxis * std::sin(param)) * m_radius;
    return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    // The sweep and end points are taken before any field changes, because they are derived from
    // the current angles, centre and normal.
    const double sweep = sweepAngle();
    OdGePoint3d start, end;
    getStartPoint(start);
    getEndPoint(end);
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    normal.normalize();
    start.transformBy(xform);
    end.transformBy(xform);
    const OdGePoint3d center = OdGePoint3d(m_center).transformBy(xform);
    // A mirror turns the arc clockwise about the new normal: it then runs from the image of its end.
    const OdGePoint3d& first = xform.det() < 0.0 ? end : start;
    m_center = center;
    m_normal = normal;
    m_radius *= xform.scale();
    m_thickness *= xform.scale();
    // The new start angle is measured in the new normal's system, and the end keeps the old sweep.
    m_startAngle = ocsAngle(normal, first - center);
    m_endAngle = m_startAngle + sweep;
    return eOk;
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    OdGeVector3d xAxis, yAxis;
    ocsAxes(m_normal, xAxis, yAxis);
    addArcExtents(extents, m_center, xAxis * m_radius, yAxis * m_radius, m_startAngle, sweepAngle());
    // This always returns eOk, unlike the polylines, which report an empty box.
    return eOk;
}

bool OdDbArc::hasFiniteGeometry() const
{
    return isFinite(m_center) && std::isfinite(m_radius) && std::isfinite(m_startAngle) &&
           std::isfinite(m_endAngle);
}
