#pragma once
// A NURBS spline. Its parameter range is that of its knots.
#include "drawing/DbCurve.h"
#include "drawing/GeNurbCurve3d.h"

class DRAWING_API OdDbSpline : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbSpline);

public:
    // Raises OdError(eInvalidInput) unless degree >= 1, there are at least degree + 1 control
    // points, knots = control points + degree + 1 and do not decrease, and the weights are one
    // positive value per control point (or none, for a curve that is not rational). Weights
    // given for a curve that is not rational are kept as given.
    void setNurbsData(int degree, bool rational, bool closed, bool periodic,
                      const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                      const OdGeDoubleArray& weights, double controlPtTol, double knotTol);
    void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                      OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots, OdGeDoubleArray& weights,
                      double& controlPtTol, double& knotTol) const;

    int degree() const { return m_degree; }
    bool isRational() const { return m_rational; }
    int numControlPoints() const { return static_cast<int>(m_controlPoints.length()); }
    OdResult getControlPointAt(int index, OdGePoint3d& point) const;
    int numKnots() const { return static_cast<int>(m_knots.length()); }
    double knotAt(int index) const { return m_knots[static_cast<unsigned int>(index)]; }
    double weightAt(int index) const;
    // The flag given with the data; isClosed() tests the end points.
    bool closedFlag() const { return m_closed; }
    // The same curve as a geometry object.
    OdGeNurbCurve3d nurbCurve() const;

    bool isClosed() const override;
    bool isPeriodic() const override { return m_periodic; }
    // A spline without data has no parameters: eNotApplicable.
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    int m_degree = 0;
    bool m_rational = false;
    bool m_closed = false;
    bool m_periodic = false;
    double m_controlPtTol = 0.0;
    double m_knotTol = 0.0;
    OdGePoint3dArray m_controlPoints;
    OdGeDoubleArray m_knots;
    OdGeDoubleArray m_weights;
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;
