/*
 * Implements the line entity as two endpoints plus an optional heap-held Extrusion for the normal
 * and thickness. The Extrusion is allocated only once a value differs from the defaults (Z axis,
 * zero thickness), so most lines carry a null pointer. Getters fall back to the defaults when it
 * is null, and setters and transformBy allocate it through extrusion() only when needed. The curve
 * parameter is the distance from the start point, running from 0 to the line's length.
 */
#include "drawing/DbLine.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbLine, OdDbCurve, L"AcDbLine", L"LINE")

struct OdDbLine::Extrusion
{
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    double thickness = 0.0;
};

// The Extrusion is deep-copied so that two lines never share, and then both delete, the same
// block.
OdDbLine::OdDbLine(const OdDbLine& other)
    : OdDbCurve(other), m_start(other.m_start), m_end(other.m_end),
      m_extrusion(other.m_extrusion ? new Extrusion(*other.m_extrusion) : nullptr)
{
}

OdDbLine::~OdDbLine()
{
    delete m_extrusion;
}

// Allocates on first use. Callers must only reach this when a non-default value is about to be
// stored.
OdDbLine::Extrusion& OdDbLine::extrusion()
{
    if (!m_extrusion)
        m_extrusion = new Extrusion;
    return *m_extrusion;
}

OdGeVector3d OdDbLine::normal() const
{
    return m_extrusion ? m_extrusion->normal : OdGeVector3d::kZAxis;
}

double OdDbLine::thickness() const
{
    return m_extrusion ? m_extrusion->thickness : 0.0;
}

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
    const OdGeVector3d unit = checkedUnitNormal(normal);
    // Once allocated, the block stays even if the normal is set back to the Z axis.
    if (m_extrusion || unit != OdGeVector3d::kZAxis)
        extrusion().normal = unit;
}

void OdDbLine::setThickness(double thickness)
{
    assertWriteEnabled();
    if (m_extrusion || thickness != 0.0)
        extrusion().thickness = thickness;
}

OdResult OdDbLine::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDbLine::getEndParam(double& param) const
{
    // For a line from (0,0,0) to (3,4,0) the end parameter is 5.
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
    // On that line, parameter 2.5 gives (1.5,2,0). A zero-length line maps every valid parameter
    // to its start point.
    point = length > 0.0 ? m_start + (m_end - m_start) * (param / length) : m_start;
    return eOk;
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    if (m_extrusion)
    {
        OdGeVector3d normal = m_extrusion->normal;
        normal.transformBy(xform);
        // A transform that collapses the normal to zero keeps the old normal.
        if (!normal.isZeroLength())
            m_extrusion->normal = normal.normal();
        // Thickness follows the transform's scale factor.
        m_extrusion->thickness *= xform.scale();
    }
    else
    {
        OdGeVector3d normal = OdGeVector3d::kZAxis;
        normal.transformBy(xform);
        // The default Z axis is transformed as if it were stored, and a block is allocated only
        // when the result leaves the Z axis.
        if (!normal.isZeroLength() && normal.normal() != OdGeVector3d::kZAxis)
            extrusion().normal = normal.normal();
    }
    return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    extents.addPoint(m_start).addPoint(m_end);
    return eOk;
}

bool OdDbLine::hasFiniteGeometry() const
{
    return isFinite(m_start) && isFinite(m_end);
}
