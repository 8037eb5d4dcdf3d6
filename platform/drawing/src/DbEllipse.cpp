/*
 * Stores an elliptical arc as center, unit normal, major axis, ratio of minor to major length, and
 * a parameter interval. It converts between angles seen from the center and parameters. The
 * setters keep m_startParam in [0, 2π) and m_endParam in (m_startParam, m_startParam + 2π].
 * isClosed, getPointAtParam and getGeomExtents rely on that interval.
 */
#include "drawing/DbEllipse.h"

#include "ArcExtents.h"
#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve, L"AcDbEllipse", L"ELLIPSE")

namespace
{
// Maps any finite angle into [0, 2π); for example, -π/2 gives 3π/2.
double normalizedAngle(double angle)
{
    angle = std::fmod(angle, Oda2PI);
    if (angle < 0.0)
        angle += Oda2PI;
    return angle;
}
} // namespace

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& unitNormal,
                      const OdGeVector3d& majorAxis, double radiusRatio, double startAngle, double endAngle)
{
    assertWriteEnabled();
    const OdGeVector3d normal = checkedUnitNormal(unitNormal);
    // The normal and major axis must be perpendicular within a cosine of 1e-6, and the ratio must
    // lie in (0, 1]. Bad input throws before any member changes.
    if (!isFinite(majorAxis) || majorAxis.isZeroLength() || !isFinite(center) ||
        std::fabs(normal.dotProduct(majorAxis.normal())) > 1.0e-6 ||
        !(radiusRatio > 0.0 && radiusRatio <= 1.0) || !std::isfinite(startAngle) || !std::isfinite(endAngle))
        throw OdError(eInvalidInput);
    m_center = center;
    m_normal = normal;
    // Exactly perpendicular to the normal.
    m_majorAxis = majorAxis - normal * normal.dotProduct(majorAxis);
    // The ratio is stored before paramAtAngle runs, because that conversion reads it.
    m_radiusRatio = radiusRatio;
    // Example: angles 0 and 2π count as a full sweep, with end = start + 2π rather than an empty
    // arc.
    const bool full = std::fabs(endAngle - startAngle) >= Oda2PI - 1.0e-12;
    m_startParam = paramAtAngle(startAngle);
    m_endParam = full ? m_startParam + Oda2PI : paramAtAngle(endAngle);
    // A start of 5.0 and an end angle that maps to 1.0 give an end of 1.0 + 2π, so the sweep runs
    // through 0.
    if (m_endParam <= m_startParam)
        m_endParam += Oda2PI;
}

void OdDbEllipse::setCenter(const OdGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
}

OdGeVector3d OdDbEllipse::minorAxis() const
{
    // Perpendicular to the major axis within the plane, with a length of m_radiusRatio times the
    // major axis length.
    return m_normal.crossProduct(m_majorAxis) * m_radiusRatio;
}

void OdDbEllipse::setRadiusRatio(double ratio)
{
    assertWriteEnabled();
    if (!(ratio > 0.0 && ratio <= 1.0))
        throw OdError(eInvalidInput);
    m_radiusRatio = ratio;
}

void OdDbEllipse::setStartAngle(double angle)
{
    setStartParam(paramAtAngle(angle));
}

void OdDbEllipse::setEndAngle(double angle)
{
    setEndParam(paramAtAngle(angle));
}

void OdDbEllipse::setStartParam(double param)
{
    assertWriteEnabled();
    if (!std::isfinite(param))
        throw OdError(eInvalidInput);
    // The old end is normalized again against the new start, so the stored end keeps its place on
    // the ellipse rather than the sweep length.
    const double sweepEnd = m_endParam;
    m_startParam = normalizedAngle(param);
    m_endParam = normalizedAngle(sweepEnd);
    if (m_endParam <= m_startParam)
        m_endParam += Oda2PI;
}

void OdDbEllipse::setEndParam(double param)
{
    assertWriteEnabled();
    if (!std::isfinite(param))
        throw OdError(eInvalidInput);
    m_endParam = normalizedAngle(param);
    if (m_endParam <= m_startParam)
        m_endParam += Oda2PI;
}

double OdDbEllipse::paramAtAngle(double angle) const
{
    // Solves tan(angle) = ratio × tan(param). Example: ratio 0.5 and angle π/4 give about 1.107.
    return normalizedAngle(std::atan2(std::sin(angle), m_radiusRatio * std::cos(angle)));
}

double OdDbEllipse::angleAtParam(double param) const
{
    return normalizedAngle(std::atan2(m_radiusRatio * std::sin(param), std::cos(param)));
}

bool OdDbEllipse::isClosed() const
{
    return m_endParam - m_startParam >= Oda2PI - 1.0e-10;
}

OdResult OdDbEllipse::getStartParam(double& param) const
{
    param = m_startParam;
    return eOk;
}

OdResult OdDbEllipse::getEndParam(double& param) const
{
    param = m_endParam;
    return eOk;
}

OdResult OdDbEllipse::getPointAtParam(double param, OdGePoint3d& point) const
{
    // A parameter outside the stored interval, beyond paramInRange's tolerance, fails. On an arc
    // from 1.0 to 2.0, param 0 gives eInvalidInput.
    if (!paramInRange(param))
        return eInvalidInput;
    point = m_center + m_majorAxis * std::cos(param) + minorAxis() * std::sin(param);
    return eOk;
}

OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    OdGeVector3d normal = m_normal, major = m_majorAxis;
    normal.transformBy(xform);
    // The major axis is not normalized, so its length carries the scale, and minorAxis follows it.
    major.transformBy(xform);
    normal.normalize();
    // Under a mirror the image of the minor axis is -(normal x major): flipping the normal keeps
    // the parameters.
    if (xform.det() < 0.0)
        normal.negate();
    m_center.transformBy(xform);
    m_normal = normal;
    m_majorAxis = major;
    return eOk;
}

OdResult OdDbEllipse::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    double sweep = m_endParam - m_startParam;
    // Only a sweep outside (0, 2π] is folded back; a sweep of 0 becomes 2π.
    if (sweep <= 0.0 || sweep > Oda2PI)
    {
        sweep = std::fmod(sweep, Oda2PI);
        if (sweep <= 0.0)
            sweep += Oda2PI;
    }
    addArcExtents(extents, m_center, m_majorAxis, minorAxis(), m_startParam, sweep);
    return eOk;
}

bool OdDbEllipse::hasFiniteGeometry() const
{
    return isFinite(m_center) && isFinite(m_majorAxis);
}
