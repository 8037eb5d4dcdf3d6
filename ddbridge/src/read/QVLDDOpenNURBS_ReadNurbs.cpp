// Splines, ellipses and elliptical arcs, and host NURBS curves as openNURBS NURBS curves.
#include <cmath>

#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"
#include "QVLDDOpenNURBS_ReadSupport.h"

using namespace ddbridge_read;

namespace
{
// The curve of the host's NURBS data: control points and, for a rational source, weights as
// given; the knots without the first and last value, which openNURBS does not keep. False when
// the data do not make a curve (too few control points, a knot or weight count that does not
// fit, a weight that is not positive); curve is then untouched.
bool MakeNurbsCurve(int degree, bool rational, const OdGePoint3dArray& points, const double* knots,
                    int knotCount, const OdGeDoubleArray& weights, ON_NurbsCurve& curve)
{
    const int order = degree + 1;
    const int count = static_cast<int>(points.length());
    if (degree < 1 || count < order || knotCount != count + order)
        return false;
    if (rational && static_cast<int>(weights.length()) != count)
        return false;

    ON_NurbsCurve result;
    if (!result.Create(3, rational, order, count))
        return false;
    for (int i = 0; i < count; ++i)
    {
        const ON_3dPoint point = QVLDDOpenNURBS::GetON_3dPoint(points[static_cast<unsigned int>(i)]);
        if (rational)
        {
            const double w = weights[static_cast<unsigned int>(i)];
            if (!(w > 0.0) || !std::isfinite(w))
                return false;
            result.SetCV(i, ON_4dPoint(point.x * w, point.y * w, point.z * w, w));
        }
        else
        {
            result.SetCV(i, point);
        }
    }
    for (int j = 1; j < knotCount - 1; ++j)
        result.SetKnot(j - 1, knots[j]);
    curve = std::move(result);
    return true;
}

// The ellipse in the plane of its axes; false when the axes make no valid ellipse.
bool EllipseOf(const OdDbEllipse& entity, ON_Ellipse& ellipse)
{
    const OdGeVector3d minor = entity.minorAxis();
    const OdGeVector3d major = entity.majorAxis();
    ON_Plane plane;
    if (!plane.CreateFromFrame(QVLDDOpenNURBS::GetON_3dPoint(entity.center()),
                               QVLDDOpenNURBS::GetON_3dVector(major), QVLDDOpenNURBS::GetON_3dVector(minor)))
        return false;
    ellipse = ON_Ellipse(plane, major.length(), minor.length());
    return ellipse.IsValid();
}

} // namespace

ON_NurbsCurve QVLDDOpenNURBS::GetON_NurbsCurve(const OdGeNurbCurve3d& source)
{
    int degree = 0;
    bool rational = false, periodic = false;
    OdGeKnotVector knots;
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
    source.getDefinitionData(degree, rational, periodic, knots, points, weights);
    ON_NurbsCurve curve; // stays empty (not valid) when the data make no curve
    MakeNurbsCurve(degree, rational, points, knots.getPtr(), knots.length(), weights, curve);
    return curve;
}

int QVLDDOpenNURBS::OdDbSpline_To_ON_NurbsCurve(OdSmartPtr<OdDbSpline> entity, ON_NurbsCurve& curve,
                                                ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            int degree = 0;
            bool rational = false, closed = false, periodic = false;
            OdGePoint3dArray points;
            OdGeDoubleArray knots, weights;
            double pointTolerance = 0.0, knotTolerance = 0.0;
            entity->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance,
                                 knotTolerance);
            if (!MakeNurbsCurve(degree, rational, points, knots.getPtr(), static_cast<int>(knots.length()),
                                weights, curve))
            {
                StoreError(L"Invalid NURBS curve");
                return 0;
            }
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbEllipse_To_ON_NurbsCurve(OdSmartPtr<OdDbEllipse> entity, ON_NurbsCurve& curve,
                                                 ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            ON_Ellipse ellipse;
            bool made = EllipseOf(*entity, ellipse);
            if (made)
            {
                if (entity->isClosed())
                {
                    made = ellipse.GetNurbForm(curve) != 0;
                }
                else
                {
                    double p0 = 0.0, p1 = 0.0;
                    OdResult result = entity->getStartParam(p0);
                    if (result == eOk)
                        result = entity->getEndParam(p1);
                    if (result != eOk)
                        throw OdError(result);
                    // The arc runs from p0 forward to p1, across the parameter origin when p1 is
                    // not above p0.
                    double sweep = std::fmod(p1 - p0, 2.0 * ON_PI);
                    if (sweep <= 0.0)
                        sweep += 2.0 * ON_PI;
                    made = ellipse.GetNurbForm(curve, ON_Interval(p0, p0 + sweep)) != 0;
                }
            }
            if (!made)
            {
                StoreError(L"Invalid ellipse");
                return 0;
            }
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbEllipse_To_ON_Ellipse(OdSmartPtr<OdDbEllipse> entity, ON_Ellipse& result,
                                              ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            // ON_Ellipse holds no angles: an elliptical arc comes out as its whole ellipse.
            ON_Ellipse ellipse;
            if (!EllipseOf(*entity, ellipse))
            {
                StoreError(L"Invalid ellipse");
                return 0;
            }
            result = ellipse;
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbEntity_To_ON_NurbsCurve(OdSmartPtr<OdDbEntity> entity, ON_NurbsCurve& curve,
                                                ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            if (IsClass(entity, L"AcDbSpline"))
                return OdDbSpline_To_ON_NurbsCurve(entity, curve, attributes);
            if (IsClass(entity, L"AcDbEllipse"))
                return OdDbEllipse_To_ON_NurbsCurve(entity, curve, attributes);
            StoreError(L"Entity is not a NURBS curve");
            return 0;
        });
}
