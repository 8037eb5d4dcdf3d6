/*
 * Measures how far an openNURBS line, circle, arc or NURBS curve lies from the 3D curve of an
 * OpenCASCADE edge. Each public Deviation gives one shared sampler two functions. One maps a
 * fraction s in [0, 1] to a point of the element. The other gives a point's distance to the
 * element. The sampler takes kDeviationSamples evenly spaced fractions and measures the element's
 * points against the edge curve and the edge's points against the element. It returns the largest
 * distance seen in either direction. A NURBS curve is measured through an OpenCASCADE B-spline
 * rebuilt from its control points, weights and knots.
 */
#include "CurveDeviation.h"

#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace testsupport
{
namespace
{
gp_Pnt ToPnt(const ON_3dPoint& p)
{
    return gp_Pnt(p.x, p.y, p.z);
}

ON_3dPoint ToPoint(const gp_Pnt& p)
{
    return ON_3dPoint(p.X(), p.Y(), p.Z());
}

// Distance from `p` to the curve over [first, last]: the nearest foot of a perpendicular or an end.
double DistanceToCurve(const Handle(Geom_Curve) & curve, double first, double last, const gp_Pnt& p)
{
    // Both ends count because the projection finds only feet of perpendiculars, and it may find
    // none for a point beyond an end.
    double best = std::min(p.Distance(curve->Value(first)), p.Distance(curve->Value(last)));
    GeomAPI_ProjectPointOnCurve projection(p, curve, first, last);
    if (projection.NbPoints() > 0)
        best = std::min(best, projection.LowerDistance());
    return best;
}

double Deviation(const TopoDS_Edge& edge, const std::function<ON_3dPoint(double)>& elementAt,
                 const std::function<double(const ON_3dPoint&)>& distanceToElement)
{
    double first = 0.0, last = 0.0;
    // The curve comes with its parameter range; the sampler maps the fraction s onto that range.
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    double worst = 0.0;
    for (int i = 0; i < kDeviationSamples; ++i)
    {
        // The division is by kDeviationSamples - 1, so with 50 samples s runs 0, 1/49, ..., 1 and
        // both ends are included.
        const double s = static_cast<double>(i) / (kDeviationSamples - 1);
        worst = std::max(worst, DistanceToCurve(curve, first, last, ToPnt(elementAt(s))));
        // Edge points are taken at the same fraction of the edge's parameter range.
        worst = std::max(worst, distanceToElement(ToPoint(curve->Value(first + (last - first) * s))));
    }
    return worst;
}

double DistanceToCircle(const ON_Circle& circle, const ON_3dPoint& p)
{
    return circle.ClosestPointTo(p).DistanceTo(p);
}

// The same curve as an OpenCASCADE B-spline, only to measure distances to it.
Handle(Geom_BSplineCurve) AsBSpline(const ON_NurbsCurve& nurbs)
{
    // OpenCASCADE arrays are 1-based, so index i of the openNURBS curve goes to i + 1.
    const int count = nurbs.CVCount();
    TColgp_Array1OfPnt poles(1, count);
    TColStd_Array1OfReal weights(1, count);
    for (int i = 0; i < count; ++i)
    {
        ON_3dPoint cv;
        nurbs.GetCV(i, cv);
        poles(i + 1) = ToPnt(cv);
        weights(i + 1) = nurbs.Weight(i);
    }
    // openNURBS leaves out the first and last knot of the full vector.
    std::vector<double> flat{nurbs.Knot(0)};
    for (int k = 0; k < nurbs.KnotCount(); ++k)
        flat.push_back(nurbs.Knot(k));
    flat.push_back(nurbs.Knot(nurbs.KnotCount() - 1));
    std::vector<double> values;
    std::vector<int> multiplicities;
    // Consecutive equal knots become one value with a multiplicity. For example,
    // 0,0,0,0,1,2,3,4,4,4,4 gives values 0,1,2,3,4 and multiplicities 4,1,1,1,4. Knots only merge
    // when they are exactly equal.
    for (double k : flat)
    {
        if (!values.empty() && values.back() == k)
            ++multiplicities.back();
        else
            values.push_back(k), multiplicities.push_back(1);
    }
    TColStd_Array1OfReal knots(1, static_cast<int>(values.size()));
    TColStd_Array1OfInteger mults(1, static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
    {
        knots(static_cast<int>(i) + 1) = values[i];
        mults(static_cast<int>(i) + 1) = multiplicities[i];
    }
    return new Geom_BSplineCurve(poles, weights, knots, mults, nurbs.Degree());
}
} // namespace

double Deviation(const TopoDS_Edge& edge, const ON_Line& line)
{
    // On an ON_Line, PointAt runs from `from` at 0 to `to` at 1, so s is used as it is.
    return Deviation(
        edge, [&](double s) { return line.PointAt(s); },
        [&](const ON_3dPoint& p) { return line.DistanceTo(p); });
}

double Deviation(const TopoDS_Edge& edge, const ON_Circle& circle)
{
    // The whole circle is sampled, from angle 0 to 2π.
    return Deviation(
        edge, [&](double s) { return circle.PointAt(2.0 * M_PI * s); },
        [&](const ON_3dPoint& p) { return DistanceToCircle(circle, p); });
}

double Deviation(const TopoDS_Edge& edge, const ON_Arc& arc)
{
    // The arc's domain is in radians and may end past 2π.
    const ON_Interval angles = arc.Domain();
    return Deviation(
        edge, [&](double s) { return arc.PointAt(angles[0] + (angles[1] - angles[0]) * s); },
        [&](const ON_3dPoint& p)
        {
            double angle = 0.0;
            arc.ClosestPointTo(p, &angle);
            // Angles of the arc run from angles[0] upwards, possibly past 2pi.
            while (angle < angles[0])
                angle += 2.0 * M_PI;
            if (angle <= angles[1])
                return DistanceToCircle(arc, p);
            // A point whose nearest circle point is off the arc is nearest to one of the arc's two
            // ends.
            return std::min(arc.StartPoint().DistanceTo(p), arc.EndPoint().DistanceTo(p));
        });
}

double Deviation(const TopoDS_Edge& edge, const ON_NurbsCurve& curve)
{
    // The B-spline is built once and then captured by reference for all samples.
    const Handle(Geom_BSplineCurve) oracle = AsBSpline(curve);
    const ON_Interval domain = curve.Domain();
    return Deviation(
        edge, [&](double s) { return curve.PointAt(domain[0] + (domain[1] - domain[0]) * s); },
        [&](const ON_3dPoint& p)
        { return DistanceToCurve(oracle, oracle->FirstParameter(), oracle->LastParameter(), ToPnt(p)); });
}
} // namespace testsupport
