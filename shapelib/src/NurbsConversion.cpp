#include "NurbsConversion.h"

#include <TColStd_Array1OfReal.hxx>
#include <vector>

#include "ValueConversion.h"

namespace brelix
{
int BSplineToNurbsCurve(Handle(Geom_BSplineCurve) curve, ON_NurbsCurve& out)
{
    if (curve.IsNull())
        return 0;
    if (curve->IsPeriodic())
    {
        curve = Handle(Geom_BSplineCurve)::DownCast(curve->Copy());
        curve->SetNotPeriodic();
    }
    const int poleCount = curve->NbPoles();
    std::vector<ON_3dPoint> points;
    points.reserve(static_cast<size_t>(poleCount));
    for (int i = 1; i <= poleCount; ++i)
        points.push_back(PntToPoint(curve->Pole(i)));
    if (!out.CreateClampedUniformNurbs(3, curve->Degree() + 1, poleCount, points.data(), 1.0))
        return 0;
    if (curve->IsRational())
    {
        // Weights set one by one keep each control point where the pole is.
        for (int i = 1; i <= poleCount; ++i)
            if (!out.SetWeight(i - 1, curve->Weight(i)))
                return 0;
    }
    // openNURBS keeps the full knot vector without its first and last value.
    TColStd_Array1OfReal flat(1, poleCount + curve->Degree() + 1);
    curve->KnotSequence(flat);
    for (int i = 1; i <= flat.Length() - 2; ++i)
        out.SetKnot(i - 1, flat(flat.Lower() + i));
    return 1;
}
} // namespace brelix
