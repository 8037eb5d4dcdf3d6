#pragma once
// A NURBS curve in space: degree, knots, control points and, when rational, weights.
#include "drawing/GeExtents3d.h"
#include "drawing/GeKnotVector.h"
#include "drawing/GePoint3d.h"

class DRAWING_API OdGeNurbCurve3d
{
public:
    OdGeNurbCurve3d() = default;
    // Raise OdError(eInvalidInput) unless knots = control points + degree + 1, the knots do not
    // decrease, and weights are empty or one positive value per control point.
    OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                    bool isPeriodic = false);
    OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& weights, bool isPeriodic = false);
    OdGeNurbCurve3d& set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                         const OdGeDoubleArray& weights, bool isPeriodic = false);

    void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                           OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;

    int degree() const { return m_degree; }
    int order() const { return m_degree + 1; }
    bool isRational() const { return !m_weights.isEmpty(); }
    bool isPeriodic() const { return m_periodic; }
    int numControlPoints() const { return static_cast<int>(m_controlPoints.length()); }
    OdGePoint3d controlPointAt(int index) const { return m_controlPoints[static_cast<unsigned int>(index)]; }
    double weightAt(int index) const
    {
        return isRational() ? m_weights[static_cast<unsigned int>(index)] : 1.0;
    }
    int numKnots() const { return m_knots.length(); }
    double knotAt(int index) const { return m_knots[index]; }
    const OdGeKnotVector& knots() const { return m_knots; }
    bool hasData() const { return !m_controlPoints.isEmpty(); }

    // The parameter range [knot[degree], knot[control points]].
    double startParam() const;
    double endParam() const;
    // The point at a parameter, clamped into the parameter range.
    OdGePoint3d evalPoint(double param) const;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
    void transformBy(const OdGeMatrix3d& matrix);

private:
    int m_degree = 0;
    bool m_periodic = false;
    OdGeKnotVector m_knots;
    OdGePoint3dArray m_controlPoints;
    OdGeDoubleArray m_weights;
};
