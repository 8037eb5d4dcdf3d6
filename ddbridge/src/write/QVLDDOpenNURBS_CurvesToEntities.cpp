// Filling point, line, circle, arc, spline and 3D polyline entities from openNURBS values.
#include <cmath>

#include "DrawingSdk.h"
#include "common/BridgeErrors.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"
#include "framework/WideFormat.h"

namespace
{
// The x axis of the object coordinate system that the drawing format derives from a normal
// (its arbitrary axis algorithm).
OdGeVector3d ArbitraryXAxis(const OdGeVector3d& normal)
{
    const double limit = 1.0 / 64.0;
    const OdGeVector3d fixedAxis = (std::fabs(normal.x) < limit && std::fabs(normal.y) < limit)
                                       ? OdGeVector3d(0.0, 1.0, 0.0)
                                       : OdGeVector3d(0.0, 0.0, 1.0);
    OdGeVector3d xAxis = fixedAxis.crossProduct(normal);
    xAxis.normalize(OdGeContext::gTol);
    return xAxis;
}
} // namespace

int QVLDDOpenNURBS::ON_Point_To_OdDbPoint(const ON_Point& point, OdSmartPtr<OdDbPoint> entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            entity->setPosition(GetOdGePoint3d(point.point));
            return 1;
        });
}

int QVLDDOpenNURBS::ON_Line_To_OdDbLine(const ON_Line& line, OdSmartPtr<OdDbLine> entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            entity->setStartPoint(GetOdGePoint3d(line.from));
            entity->setEndPoint(GetOdGePoint3d(line.to));
            return 1;
        });
}

int QVLDDOpenNURBS::ON_Circle_To_OdDbCircle(const ON_Circle& circle, OdSmartPtr<OdDbCircle> entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            entity->setCenter(GetOdGePoint3d(circle.Center()));
            entity->setRadius(circle.radius);
            entity->setNormal(GetOdGeVector3d(circle.Normal()));
            return 1;
        });
}

int QVLDDOpenNURBS::ON_Arc_To_OdDbArc(const ON_Arc& arc, OdSmartPtr<OdDbArc> entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            const OdGePoint3d centre = GetOdGePoint3d(arc.Center());
            OdGeVector3d startDirection = GetOdGeVector3d(arc.StartPoint() - arc.Center());
            startDirection.normalize(OdGeContext::gTol);
            OdGeVector3d normal = GetOdGeVector3d(arc.Normal());
            normal.normalize(OdGeContext::gTol);
            // The start angle is measured again in the entity's own coordinate system; of the
            // arc's angle interval only the span is carried over.
            const double startAngle = ArbitraryXAxis(normal).angleTo(startDirection, normal);
            const double endAngle = startAngle + arc.AngleRadians();
            entity->setCenter(centre);
            entity->setNormal(normal);
            entity->setRadius(arc.Radius());
            entity->setStartAngle(startAngle);
            entity->setEndAngle(endAngle);
            return 1;
        });
}

int QVLDDOpenNURBS::ON_NurbsCurve_To_OdDbSpline(const ON_NurbsCurve& curve, OdSmartPtr<OdDbSpline> entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            OdGePoint3dArray controlPoints;
            OdGeDoubleArray knots;
            OdGeDoubleArray weights;
            const int cvCount = curve.CVCount();
            controlPoints.reserve(static_cast<unsigned int>(cvCount > 0 ? cvCount : 0));
            weights.reserve(controlPoints.physicalLength());
            for (int i = 0; i < cvCount; ++i)
            {
                ON_3dPoint point;
                // A control point of weight 0 has no position: refused rather than invented.
                if (!curve.GetCV(i, point))
                    return ddbridge::StoreOpenNURBSError(
                        framework::FormatWide(L"Control point %d of the NURBS curve has weight 0", i)
                            .c_str());
                controlPoints.append(GetOdGePoint3d(point));
                weights.append(curve.Weight(i));
            }
            // openNURBS keeps order + CV count - 2 knots; the spline takes two more, the first and
            // the last once again.
            const int knotCount = curve.KnotCount();
            knots.reserve(static_cast<unsigned int>(knotCount > 0 ? knotCount + 2 : 0));
            knots.append(curve.Knot(0));
            for (int k = 0; k < knotCount; ++k)
                knots.append(curve.Knot(k));
            knots.append(curve.Knot(knotCount - 1));
            entity->setNurbsData(curve.Degree(), curve.IsRational(), curve.IsClosed(), curve.IsPeriodic(),
                                 controlPoints, knots, weights, 0.0, 0.0);
            return 1;
        });
}

int QVLDDOpenNURBS::ON_Polyline_To_OdDb3dPolyline(const ON_Polyline& polyline,
                                                  OdSmartPtr<OdDb3dPolyline> entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            ON_3dPointArray points(polyline);
            const bool closed = polyline.IsClosed(0.0);
            // A closed polyline repeats its first point at the end; the entity closes itself instead.
            if (closed)
                points.Remove(points.Count() - 1);
            for (int i = 0; i < points.Count(); ++i)
                if (!QVLDD::Add3dPolylineVertex(entity, GetOdGePoint3d(points[i])))
                    return ddbridge::TakeOverQVLDDError();
            if (closed)
                entity->makeClosed();
            return 1;
        });
}
