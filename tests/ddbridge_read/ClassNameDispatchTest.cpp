// Entities are told apart by the exact name of their run-time class: a class derived from a
// known one under a name of its own is not recognised by any dispatcher or reader.
#include "ReadFixtures.h"
#include "testsupport/DrawingGeometry.h"

using namespace readtest;

// Test classes with names of their own; outside an unnamed namespace so that the run-time class
// members the macros define count as used.
class OdDbCustomPolyline : public OdDbPolyline
{
    ODRX_DECLARE_MEMBERS(OdDbCustomPolyline);
};
ODRX_DEFINE_MEMBERS(OdDbCustomPolyline, OdDbPolyline, L"AcDbCustomPolyline", L"CUSTOMPOLYLINE")

class OdDbLowerCaseSpline : public OdDbSpline
{
    ODRX_DECLARE_MEMBERS(OdDbLowerCaseSpline);
};
ODRX_DEFINE_MEMBERS(OdDbLowerCaseSpline, OdDbSpline, L"acdbspline", L"SPLINE")

class OdDbCustomFace : public OdDbFace
{
    ODRX_DECLARE_MEMBERS(OdDbCustomFace);
};
ODRX_DEFINE_MEMBERS(OdDbCustomFace, OdDbFace, L"AcDbFace2", L"3DFACE")

TEST(ClassNameDispatch, DerivedClassesWithNamesOfTheirOwnAreRefused)
{
    ErrorTextGuard guard;
    OdSmartPtr<OdDbCustomPolyline> polyline = OdDbCustomPolyline::createObject();
    polyline->addVertexAt(0, OdGePoint2d(0, 0));
    polyline->addVertexAt(1, OdGePoint2d(1, 0));
    OdSmartPtr<OdDbLowerCaseSpline> spline = OdDbLowerCaseSpline::createObject();
    OdGePoint3dArray cps;
    cps.append(P(0, 0));
    cps.append(P(1, 0));
    OdGeDoubleArray knots, none;
    for (double k : {0, 0, 1, 1})
        knots.append(k);
    spline->setNurbsData(1, false, false, false, cps, knots, none, 0, 0);
    OdSmartPtr<OdDbCustomFace> face = OdDbCustomFace::createObject();
    face->setVertexAt(1, P(1, 0));
    face->setVertexAt(2, P(0, 1));
    face->setVertexAt(3, P(0, 1));

    ON_Polyline pl;
    EXPECT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_Polyline(polyline, pl, nullptr), 0);
    EXPECT_EQ(ErrorText(), L"Entity is not a polyline");
    ON_NurbsCurve curve;
    EXPECT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_NurbsCurve(spline, curve, nullptr), 0);
    EXPECT_EQ(ErrorText(), L"Entity is not a NURBS curve");
    ON_Mesh mesh;
    EXPECT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_Mesh(face, mesh, nullptr), 0);
    EXPECT_EQ(ErrorText(), L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh");

    // The readers with a class-name test and the reader of all geometry pass them over.
    TestDrawing drawing;
    drawing.append(polyline);
    drawing.append(spline);
    drawing.append(face);
    testsupport::DrawingGeometry geometry;
    EXPECT_EQ(QVLDDOpenNURBS::GetPolylinesFromSelectionSet(drawing.all(), geometry.polylines, nullptr, 1), 1);
    EXPECT_EQ(geometry.polylines.Count(), 0);
    EXPECT_EQ(geometry.ReadFrom(drawing.all(), 1), 1);
    EXPECT_EQ(geometry.polylines.Count() + geometry.curves.Count() + geometry.meshes.Count(), 0);
}
