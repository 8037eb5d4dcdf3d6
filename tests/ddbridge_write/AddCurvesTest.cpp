// Adding openNURBS points and curves to model space: one entity each, NURBS curves sent to
// lines, circles or arcs where they are such, and the error convention of the adding road.
#include <cmath>

#include <gtest/gtest.h>

#include "WriteTestSupport.h"
#include "testsupport/WavyCubic.h"

using namespace ddbridge_test;

namespace
{
constexpr double kPi = 3.141592653589793;

// Unregisters an entity class for one scope, as a host without that class would have it.
template <class Entity> class UnregisteredClass
{
public:
    // Unregistering the class makes creating an entity of that type fail inside the scope, and the
    // destructor registers it again so later tests can create it. AddPoint reports this failure
    // with the eNotInitializedYet description.
    UnregisteredClass() { Entity::rxUninit(); }
    ~UnregisteredClass() { Entity::rxInit(); }
};

// The return value of GetNurbForm is ignored, so an arc it cannot convert yields a default, empty
// curve.
ON_NurbsCurve NurbsOf(const ON_Arc& arc)
{
    ON_NurbsCurve curve;
    arc.GetNurbForm(curve);
    return curve;
}

using testsupport::WavyCubic;

// Each case gets a fresh drawing, and it must produce exactly one entity of the listed class. The
// id written back must be that entity's id.
TEST(AddNurbsCurve, EachCurveBecomesTheSimplestEntityOfItsShape)
{
    // The arguments are dimension 3, non-rational, order 2 and 2 control points, so the curve has
    // degree 1. It needs order + count - 2 = 2 knots, here 0 and 1, which makes a straight segment
    // from (1,2,3) to (4,6,3).
    ON_NurbsCurve segment(3, false, 2, 2);
    segment.SetKnot(0, 0);
    segment.SetKnot(1, 1);
    segment.SetCV(0, ON_3dPoint(1, 2, 3));
    segment.SetCV(1, ON_3dPoint(4, 6, 3));

    // The plane's normal is (1,2,3), so the circle is off the XY plane. This means detecting a
    // circle or an arc cannot rely on an axis-aligned plane.
    const ON_Circle tilted(ON_Plane(ON_3dPoint(1, 1, 1), ON_3dVector(1, 2, 3)), 2.5);
    ON_NurbsCurve fullCircle;
    tilted.GetNurbForm(fullCircle);

    // Each row holds its own copy of the curve. The near-full arcs leave tiny gaps: 1e-8 rad on
    // radius 2.5 is a gap of about 2.5e-8, and 1e-5 rad on radius 100 is about 1e-3. Each must
    // still become an arc, not a circle.
    struct Case
    {
        const char* name;
        ON_NurbsCurve curve;
        const wchar_t* className;
    } cases[] = {
        {"degree-1 segment", segment, L"AcDbLine"},
        {"rational full circle", fullCircle, L"AcDbCircle"},
        {"quarter arc", NurbsOf(ON_Arc(tilted, ON_Interval(0.25, 0.25 + kPi / 2))), L"AcDbArc"},
        {"arc short of a full turn", NurbsOf(ON_Arc(tilted, ON_Interval(0, 2 * kPi - 1e-3))), L"AcDbArc"},
        {"arc a hair short of a full turn", NurbsOf(ON_Arc(tilted, ON_Interval(0, 2 * kPi - 1e-8))),
         L"AcDbArc"},
        {"large arc a hair short of a full turn",
         NurbsOf(ON_Arc(ON_Circle(tilted.plane, 100.0), ON_Interval(0.5, 0.5 + 2 * kPi - 1e-5))), L"AcDbArc"},
        {"cubic", WavyCubic(false), L"AcDbSpline"},
        {"rational cubic", WavyCubic(true), L"AcDbSpline"},
    };
    for (const Case& c : cases)
    {
        OdDbDatabasePtr db = NewDrawing();
        OdDbObjectId id;
        // A return of 1 means the curve was added. The id is written back through the last
        // argument.
        ASSERT_EQ(QVLDDOpenNURBS::AddNurbsCurve(db, c.curve, nullptr, nullptr, &id), 1) << c.name;
        ASSERT_EQ(ModelSpaceClassNames(db), std::vector<std::wstring>{c.className}) << c.name;
        EXPECT_EQ(ModelSpaceIds(db).front(), id) << c.name;
        // Every open entity starts and ends where the curve does.
        if (std::wstring(c.className) == L"AcDbCircle")
            continue;
        // A circle is closed and has no distinct ends, so it is skipped. For every other class,
        // the 1e-9 endpoint check catches an arc whose start angle or sweep came out reversed or
        // shifted.
        OdDbCurvePtr entity = id.safeOpenObject();
        OdGePoint3d start, end;
        ASSERT_EQ(entity->getStartPoint(start), eOk);
        ASSERT_EQ(entity->getEndPoint(end), eOk);
        EXPECT_LT(start.distanceTo(QVLDDOpenNURBS::GetOdGePoint3d(c.curve.PointAtStart())), 1e-9) << c.name;
        EXPECT_LT(end.distanceTo(QVLDDOpenNURBS::GetOdGePoint3d(c.curve.PointAtEnd())), 1e-9) << c.name;
    }
}

TEST(AddNurbsCurve, CircleAndLineTakeTheCurvesGeometry)
{
    OdDbDatabasePtr db = NewDrawing();
    // The normal points along -z, but the check below uses isParallelTo. That check accepts either
    // sign, so a circle stored with normal +z also passes.
    const ON_Circle circle(ON_Plane(ON_3dPoint(1, 1, 1), ON_3dVector(0, 0, -1)), 2.5);
    ON_NurbsCurve curve;
    circle.GetNurbForm(curve);
    OdDbObjectId id;
    ASSERT_EQ(QVLDDOpenNURBS::AddNurbsCurve(db, curve, nullptr, nullptr, &id), 1);
    OdDbCirclePtr entity = OdDbCircle::cast(id.safeOpenObject());
    ASSERT_FALSE(entity.isNull());
    EXPECT_NEAR(entity->radius(), 2.5, 1e-12);
    EXPECT_TRUE(entity->center().isEqualTo(OdGePoint3d(1, 1, 1)));
    EXPECT_TRUE(entity->normal().isParallelTo(OdGeVector3d(0, 0, 1)));
}

TEST(AddNurbsCurve, RationalSplineKeepsItsWeights)
{
    OdDbDatabasePtr db = NewDrawing();
    // WavyCubic(true) is rational. The entity must keep all 5 weights exactly, not only the shape.
    const ON_NurbsCurve curve = WavyCubic(true);
    OdDbObjectId id;
    ASSERT_EQ(QVLDDOpenNURBS::AddNurbsCurve(db, curve, nullptr, nullptr, &id), 1);
    OdDbSplinePtr spline = id.safeOpenObject();
    ASSERT_TRUE(spline->isRational());
    ASSERT_EQ(spline->numControlPoints(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(spline->weightAt(i), curve.Weight(i)) << i;
    // getPointAtParam is compared with PointAt at the same t values, 0 to 2. This holds only if
    // the spline keeps the curve's knot values rather than rescaling its parameter.
    for (double t : {0.0, 0.3, 1.0, 1.7, 2.0})
    {
        OdGePoint3d p;
        ASSERT_EQ(spline->getPointAtParam(t, p), eOk);
        EXPECT_LT(p.distanceTo(QVLDDOpenNURBS::GetOdGePoint3d(curve.PointAt(t))), 1e-12) << t;
    }
}

// One call of each Add form runs in order. The ids must match model space in that same order, and
// each entity must carry the layer "Curves" and the colour.
TEST(AddCurves, EveryKindIsAppendedWithLayerColourAndId)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    const CString layer(L"Curves");
    // The value is read as 0x00BBGGRR: 0x00FF00 gives green 255, just as 0xFF0000 gives blue 255
    // in the layer tests.
    const OdCmColor green = QVLDD::GetOdCmColor(0x00FF00);
    ON_Polyline polyline;
    polyline.Append(ON_3dPoint(0, 0, 0));
    polyline.Append(ON_3dPoint(1, 0, 0));
    polyline.Append(ON_3dPoint(1, 1, 1));
    const ON_Circle circle(ON_3dPoint(3, 3, 0), 1.0);

    OdDbObjectId ids[5];
    EXPECT_EQ(QVLDDOpenNURBS::AddPoint(db, ON_3dPoint(1, 2, 3), &layer, &green, &ids[0]), 1);
    EXPECT_EQ(QVLDDOpenNURBS::AddLine(db, ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1)), &layer, &green,
                                      &ids[1]),
              1);
    EXPECT_EQ(QVLDDOpenNURBS::AddCircle(db, circle, &layer, &green, &ids[2]), 1);
    EXPECT_EQ(QVLDDOpenNURBS::AddArc(db, ON_Arc(circle, ON_Interval(0, 1)), &layer, &green, &ids[3]), 1);
    EXPECT_EQ(QVLDDOpenNURBS::AddPolyline(db, polyline, &layer, &green, &ids[4]), 1);

    const std::vector<std::wstring> expected = {L"AcDbPoint", L"AcDbLine", L"AcDbCircle", L"AcDbArc",
                                                L"AcDb3dPolyline"};
    EXPECT_EQ(ModelSpaceClassNames(db), expected);
    EXPECT_EQ(ModelSpaceIds(db), std::vector<OdDbObjectId>(std::begin(ids), std::end(ids)));
    for (const OdDbEntityPtr& entity : ModelSpaceEntities(db))
    {
        EXPECT_EQ(Text(entity->layer()), L"Curves");
        EXPECT_EQ(entity->color().green(), 255);
    }
    OdDbPointPtr point = ids[0].safeOpenObject();
    EXPECT_EQ(point->position(), OdGePoint3d(1, 2, 3));
    // A run of successes must not write the openNURBS error text.
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"<untouched>");
}

// A null database makes the append fail. The id stays null, and the QVLDD error text is copied
// into the openNURBS error text.
TEST(AddCurves, FailedAppendAddsNothingAndTakesOverTheReason)
{
    ErrorTextGuard guard;
    OdDbObjectId id = OdDbObjectId::kNull;
    EXPECT_EQ(QVLDDOpenNURBS::AddPoint(OdDbDatabasePtr(), ON_3dPoint(1, 2, 3), nullptr, nullptr, &id), 0);
    EXPECT_TRUE(id.isNull());
    EXPECT_NE(Text(QVLDD::GetError()), L"<untouched>");
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), Text(QVLDD::GetError()));

    // A later success leaves that reason in place.
    OdDbDatabasePtr db = NewDrawing();
    // The reason is captured before a successful call. Success does not clear it.
    const std::wstring reason = Text(QVLDDOpenNURBS::GetError());
    EXPECT_EQ(QVLDDOpenNURBS::AddLine(db, ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)), nullptr, nullptr,
                                      nullptr),
              1);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), reason);
}

// QVLDD's text stays untouched here, so the reason comes from the step that creates the entity,
// before anything is appended.
TEST(AddCurves, UnregisteredEntityClassFailsWithTheSdkReason)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    {
        UnregisteredClass<OdDbPoint> noPoints;
        EXPECT_EQ(QVLDDOpenNURBS::AddPoint(db, ON_3dPoint(1, 2, 3), nullptr, nullptr, nullptr), 0);
    }
    // This is checked after the scope ends, once OdDbPoint is registered again.
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), Text(OdError(eNotInitializedYet).description()));
    EXPECT_EQ(Text(QVLDD::GetError()), L"<untouched>");
    EXPECT_TRUE(ModelSpaceIds(db).empty());
}

TEST(AddCurves, EntityThatCouldNotBeFilledIsNotAppended)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    ON_Circle flat;
    // A zero z axis makes the plane invalid. Both the arc and the circle built on it are then
    // refused before any append, and the id stays null.
    flat.plane.zaxis = ON_3dVector(0, 0, 0);
    OdDbObjectId id;
    EXPECT_EQ(QVLDDOpenNURBS::AddArc(db, ON_Arc(flat, ON_Interval(0, 1)), nullptr, nullptr, &id), 0);
    EXPECT_EQ(QVLDDOpenNURBS::AddCircle(db, flat, nullptr, nullptr, &id), 0);
    EXPECT_NE(Text(QVLDDOpenNURBS::GetError()), L"<untouched>");
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(ModelSpaceIds(db).empty());

    ON_NurbsCurve weightless = WavyCubic(true);
    // Setting weight 0 on control point 1 makes it invalid. The curve is refused, and the message
    // names the index of that point.
    weightless.SetCV(1, ON_4dPoint(1, 1, 1, 0));
    EXPECT_EQ(QVLDDOpenNURBS::AddNurbsCurve(db, weightless, nullptr, nullptr, &id), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"Control point 1 of the NURBS curve has weight 0");
    EXPECT_TRUE(ModelSpaceIds(db).empty());
}
} // namespace
