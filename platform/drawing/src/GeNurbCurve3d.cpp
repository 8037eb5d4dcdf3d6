/*
 * Implements a NURBS curve stored as degree, knots, control points, optional weights and a
 * periodic flag. set validates every input before storing any of them. evalPoint evaluates with de
 * Boor's algorithm on weighted points, over the range from knots[degree] to knots[count].
 * transformBy moves the control points.
 */
#include "drawing/GeNurbCurve3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots,
                                 const OdGePoint3dArray& controlPoints, bool isPeriodic)
{
    set(degree, knots, controlPoints, OdGeDoubleArray(), isPeriodic);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots,
                                 const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                 bool isPeriodic)
{
    set(degree, knots, controlPoints, weights, isPeriodic);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeKnotVector& knots,
                                      const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                                      bool isPeriodic)
{
    const int count = static_cast<int>(controlPoints.length());
    // Counted in 64 bits: a degree near the largest int must not wrap round.
    const long long order = static_cast<long long>(degree) + 1;
    // A curve of degree p with n control points needs n + p + 1 knots: degree 3 with 4 points
    // needs 8.
    if (degree < 1 || count < order || static_cast<long long>(knots.length()) != count + order ||
        !knots.isNonDecreasing())
        throw OdError(eInvalidInput);
    if (!weights.isEmpty())
    {
        if (static_cast<int>(weights.length()) != count)
            throw OdError(eInvalidInput);
        // The negated test also rejects NaN weights.
        for (double w : weights)
            if (!(w > 0.0) || !std::isfinite(w))
                throw OdError(eInvalidInput);
    }
    // The parameter range must not be empty: for knots 0,0,0,0,1,1,1,1 and degree 3, knots[3] = 0
    // is below knots[4] = 1.
    if (!(knots[degree] < knots[count]))
        throw OdError(eInvalidInput);
    // Members are written only after every check has passed, so a throw leaves the curve
    // unchanged.
    m_degree = degree;
    m_knots = knots;
    m_controlPoints = controlPoints;
    m_weights = weights;
    m_periodic = isPeriodic;
    return *this;
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const
{
    degree = m_degree;
    rational = isRational();
    periodic = m_periodic;
    knots = m_knots;
    controlPoints = m_controlPoints;
    weights = m_weights;
}

double OdGeNurbCurve3d::startParam() const
{
    return hasData() ? m_knots[m_degree] : 0.0;
}

double OdGeNurbCurve3d::endParam() const
{
    return hasData() ? m_knots[numControlPoints()] : 0.0;
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param) const
{
    if (!hasData())
        return OdGePoint3d::kOrigin;
    const int p = m_degree;
    const int n = numControlPoints();
    // Parameters outside the range are clamped, so they evaluate to the end points.
    const double t = std::clamp(param, startParam(), endParam());
    // The knot span holding t; the last span takes the end parameter.
    int span = p;
    // With knots 0,0,0,0,1,1,1,1 and degree 3, the span stays 3 for every t, and t = 1 still falls
    // in it instead of running past the last span.
    while (span < n - 1 && !(t < m_knots[span + 1]))
        ++span;
    // de Boor on homogeneous points.
    std::vector<double> hx(p + 1), hy(p + 1), hz(p + 1), hw(p + 1);
    // Each of the p + 1 control points that affect the span is multiplied by its weight.
    for (int j = 0; j <= p; ++j)
    {
        const int i = span - p + j;
        const double w = weightAt(i);
        const OdGePoint3d& c = m_controlPoints[static_cast<unsigned int>(i)];
        hx[j] = c.x * w;
        hy[j] = c.y * w;
        hz[j] = c.z * w;
        hw[j] = w;
    }
    for (int r = 1; r <= p; ++r)
    {
        for (int j = p; j >= r; --j)
        {
            const int i = span - p + j;
            const double left = m_knots[i];
            const double right = m_knots[i + p - r + 1];
            // Coinciding knots give alpha 0 instead of a division by zero.
            const double alpha = right > left ? (t - left) / (right - left) : 0.0;
            hx[j] = (1.0 - alpha) * hx[j - 1] + alpha * hx[j];
            hy[j] = (1.0 - alpha) * hy[j - 1] + alpha * hy[j];
            hz[j] = (1.0 - alpha) * hz[j - 1] + alpha * hz[j];
            hw[j] = (1.0 - alpha) * hw[j - 1] + alpha * hw[j];
        }
    }
    // Dividing by the blended weight projects the point back from homogeneous coordinates.
    return OdGePoint3d(hx[p] / hw[p], hy[p] / hw[p], hz[p] / hw[p]);
}

bool OdGeNurbCurve3d::isClosed(const OdGeTol& tol) const
{
    // Compares the points at the two ends of the parameter range.
    return hasData() && evalPoint(startParam()).isEqualTo(evalPoint(endParam()), tol);
}

void OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& matrix)
{
    // Only the control points change; the weights and knots are kept.
    for (auto& point : m_controlPoints)
        point.transformBy(matrix);
}
