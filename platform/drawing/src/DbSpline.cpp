/*
 * Stores a NURBS spline as its degree, flags, control points, knots, optional weights and
 * tolerances, and builds an OdGeNurbCurve3d from them whenever it has to evaluate. setNurbsData
 * checks everything before changing any field, so a failed call leaves the spline as it was.
 * Parameters come straight from the knot vector. An empty control-point list makes the parameter
 * and point queries report eNotApplicable.
 */
#include "drawing/DbSpline.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbSpline, OdDbCurve, L"AcDbSpline", L"SPLINE")

void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                              const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                              const OdGeDoubleArray& weights, double controlPtTol, double knotTol)
{
    assertWriteEnabled();
    for (const auto& point : controlPoints)
        if (!isFinite(point))
            throw OdError(eInvalidInput);
    for (double knot : knots)
        if (!std::isfinite(knot))
            throw OdError(eInvalidInput);
    // A rational spline needs one weight per control point. Weights supplied to a non-rational
    // spline must still match that count.
    if (rational && weights.length() != controlPoints.length())
        throw OdError(eInvalidInput);
    if (!weights.isEmpty() && weights.length() != controlPoints.length())
        throw OdError(eInvalidInput);
    // Checks degree, counts, knot order and weights.
    OdGeNurbCurve3d(degree, OdGeKnotVector(knots), controlPoints, rational ? weights : OdGeDoubleArray(),
                    periodic);
    m_degree = degree;
    m_rational = rational;
    m_closed = closed;
    m_periodic = periodic;
    m_controlPoints = controlPoints;
    m_knots = knots;
    // Weights are kept even when the spline is not rational; weightAt still returns them, while
    // nurbCurve ignores them.
    m_weights = weights;
    m_controlPtTol = controlPtTol;
    m_knotTol = knotTol;
}

void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                              OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots,
                              OdGeDoubleArray& weights, double& controlPtTol, double& knotTol) const
{
    degree = m_degree;
    rational = m_rational;
    closed = m_closed;
    periodic = m_periodic;
    controlPoints = m_controlPoints;
    knots = m_knots;
    weights = m_weights;
    controlPtTol = m_controlPtTol;
    knotTol = m_knotTol;
}

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const
{
    if (index < 0 || index >= numControlPoints())
        return eInvalidIndex;
    point = m_controlPoints[static_cast<unsigned int>(index)];
    return eOk;
}

double OdDbSpline::weightAt(int index) const
{
    if (index < 0 || index >= numControlPoints())
        throw OdError_InvalidIndex();
    // With no stored weights, every control point weighs 1.0.
    return m_weights.isEmpty() ? 1.0 : m_weights[static_cast<unsigned int>(index)];
}

OdGeNurbCurve3d OdDbSpline::nurbCurve() const
{
    if (m_controlPoints.isEmpty())
        return OdGeNurbCurve3d();
    return OdGeNurbCurve3d(m_degree, OdGeKnotVector(m_knots), m_controlPoints,
                           m_rational ? m_weights : OdGeDoubleArray(), m_periodic);
}

bool OdDbSpline::isClosed() const
{
    return !m_controlPoints.isEmpty() && nurbCurve().isClosed();
}

OdResult OdDbSpline::getStartParam(double& param) const
{
    if (m_controlPoints.isEmpty())
        return eNotApplicable;
    // The usable range runs from knot[degree] to knot[number of control points]. For example,
    // degree 3, 4 control points and knots 0,0,0,0,1,1,1,1 give a start of 0 and an end of 1.
    param = m_knots[static_cast<unsigned int>(m_degree)];
    return eOk;
}

OdResult OdDbSpline::getEndParam(double& param) const
{
    if (m_controlPoints.isEmpty())
        return eNotApplicable;
    param = m_knots[m_controlPoints.length()];
    return eOk;
}

OdResult OdDbSpline::getPointAtParam(double param, OdGePoint3d& point) const
{
    if (m_controlPoints.isEmpty())
        return eNotApplicable;
    if (!paramInRange(param))
        return eInvalidInput;
    point = nurbCurve().evalPoint(param);
    return eOk;
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Only the control points move; knots and weights are unchanged, so the parameter range stays
    // the same.
    for (auto& point : m_controlPoints)
        point.transformBy(xform);
    return eOk;
}

OdResult OdDbSpline::getGeomExtents(OdGeExtents3d& extents) const
{
    // The control polygon holds the curve.
    extents = OdGeExtents3d();
    for (const auto& point : m_controlPoints)
        extents.addPoint(point);
    return extents.isValidExtents() ? eOk : eNotApplicable;
}

bool OdDbSpline::hasFiniteGeometry() const
{
    for (const auto& point : m_controlPoints)
        if (!isFinite(point))
            return false;
    return true;
}
