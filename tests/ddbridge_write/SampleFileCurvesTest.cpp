// The NURBS curves that the shape library makes of real sample files, written through
// AddNurbsCurve: each entity must lie on its curve, whichever kind it became.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "QVLBrelix.h"
#include "WriteTestSupport.h"
#include "testsupport/GeometrySet.h"

using namespace ddbridge_test;

namespace
{
// Largest distance between the entity and the curve at points spread along the curve.
double DistanceFromCurve(const OdDbEntityPtr& entity, const ON_NurbsCurve& curve)
{
    const ON_Interval domain = curve.Domain();
    double worst = 0.0;
    // Seventeen samples at i/16 of the domain, so both ends of the curve are checked.
    for (int i = 0; i <= 16; ++i)
    {
        const OdGePoint3d p = QVLDDOpenNURBS::GetOdGePoint3d(curve.PointAt(domain.ParameterAt(i / 16.0)));
        double distance = 0.0;
        if (OdDbLinePtr line = OdDbLine::cast(entity); !line.isNull())
        {
            // For a line, the distance is measured from the infinite line through its ends: the
            // part of d along the axis is removed.
            const OdGeVector3d axis = (line->endPoint() - line->startPoint()).normal();
            const OdGeVector3d d = p - line->startPoint();
            distance = (d - axis * d.dotProduct(axis)).length();
        }
        else if (OdDbCircle::cast(entity).get() || OdDbArc::cast(entity).get())
        {
            OdDbCirclePtr circle = OdDbCircle::cast(entity);
            OdDbArcPtr arc = OdDbArc::cast(entity);
            const OdGePoint3d centre = circle.get() ? circle->center() : arc->center();
            const OdGeVector3d normal = circle.get() ? circle->normal() : arc->normal();
            const double radius = circle.get() ? circle->radius() : arc->radius();
            const OdGeVector3d d = p - centre;
            const double height = d.dotProduct(normal);
            const double inPlane = (d - normal * height).length();
            // The distance to a circle in 3D combines the height above its plane with the radial
            // miss inside the plane. An arc is treated as its full circle, so this checks only
            // that the curve lies on that circle.
            distance = std::hypot(height, inPlane - radius);
        }
        else
        {
            // Any other entity is taken to be a spline.
            OdDbSplinePtr spline = entity;
            OdGePoint3d q;
            // The spline is evaluated at the curve's own parameter, so this passes only if the
            // spline keeps the curve's parameter range, not just its shape.
            EXPECT_EQ(spline->getPointAtParam(domain.ParameterAt(i / 16.0), q), eOk);
            distance = q.distanceTo(p);
        }
        worst = std::max(worst, distance);
    }
    return worst;
}

TEST(SampleFileCurves, EveryCurveBecomesAnEntityLyingOnIt)
{
    for (const char* name : {"iges/bearing.iges", "iges/hammer.iges", "step/screw.step"})
    {
        SCOPED_TRACE(name);
        testsupport::GeometrySet geometry;
        // The message names the read error if the sample file cannot be read.
        ASSERT_TRUE(geometry.Read(std::string(OCCT_DATA_DIR) + "/" + name, 1)) << Text(QVLBrelix::GetError());
        ASSERT_GT(geometry.curves.Count(), 0);

        OdDbDatabasePtr db = NewDrawing();
        size_t rational = 0;
        for (int i = 0; i < geometry.curves.Count(); ++i)
        {
            const ON_NurbsCurve& curve = geometry.curves[i];
            OdDbObjectId id;
            ASSERT_EQ(QVLDDOpenNURBS::AddNurbsCurve(db, curve, nullptr, nullptr, &id), 1)
                << "curve " << i << ": " << Text(QVLDDOpenNURBS::GetError());
            OdDbEntityPtr entity = id.safeOpenObject();
            // The tolerance scales with the size of the curve's bounding box and is never below
            // 1e-9.
            const double size = curve.BoundingBox().Diagonal().Length();
            EXPECT_LE(DistanceFromCurve(entity, curve), 1e-9 * std::max(1.0, size)) << "curve " << i;

            const std::wstring kind = entity->isA()->name().str();
            // Only a curve that is linear within 1e-12 may become a line, and only a non-linear
            // one may become a circle or an arc.
            if (kind == L"AcDbLine")
                EXPECT_TRUE(curve.IsLinear(1e-12)) << "curve " << i;
            else if (kind == L"AcDbCircle" || kind == L"AcDbArc")
                EXPECT_FALSE(curve.IsLinear(1e-12)) << "curve " << i;
            else if (curve.IsRational())
            {
                // A rational curve that stays a spline must stay rational and keep every weight
                // bit for bit.
                OdDbSplinePtr spline = entity;
                ASSERT_TRUE(spline->isRational()) << "curve " << i;
                for (int k = 0; k < curve.CVCount(); ++k)
                    EXPECT_EQ(spline->weightAt(k), curve.Weight(k)) << "curve " << i << " weight " << k;
                ++rational;
            }
        }
        const std::vector<std::wstring> names = ModelSpaceClassNames(db);
        // Each curve must add exactly one model space entity.
        EXPECT_EQ(names.size(), static_cast<size_t>(geometry.curves.Count()));
        std::cout << name << ": " << geometry.curves.Count()
                  << " NURBS curves: " << CountOf(names, L"AcDbLine") << " lines, "
                  << CountOf(names, L"AcDbCircle") << " circles, " << CountOf(names, L"AcDbArc") << " arcs, "
                  << CountOf(names, L"AcDbSpline") << " splines (" << rational << " rational)\n";
    }
}
} // namespace
