// Edge-to-curve conversion: every curve kind an edge can carry, what it becomes, and how
// closely the result follows the edge.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>
#include <gp_Parab.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <gtest/gtest.h>

#include "CurveDeviation.h"
#include "EdgeConversion.h"
#include "QVLBrelix.h"
#include "testsupport/FixtureShapes.h"
#include "ValueConversion.h"

using namespace testsupport;

namespace
{
// Which single element a conversion produced; None when it produced none or more than one.
enum class Kind
{
    Line,
    Circle,
    Arc,
    Curve,
    None
};

// Runs EdgeToCurve once into four empty arrays and keeps its return value.
struct Converted
{
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;
    ON_ClassArray<ON_Arc> arcs;
    ON_ClassArray<ON_NurbsCurve> curves;
    int result = -1;

    explicit Converted(const TopoDS_Shape& edge)
    {
        result = brelix::EdgeToCurve(edge, lines, circles, arcs, curves);
    }
    int Total() const { return lines.Count() + circles.Count() + arcs.Count() + curves.Count(); }
    Kind Only() const
    {
        if (Total() != 1)
            return Kind::None;
        // Lines, circles and arcs are tested in turn. With exactly one element in total and none
        // of those, the element must be a curve.
        return lines.Count()     ? Kind::Line
               : circles.Count() ? Kind::Circle
               : arcs.Count()    ? Kind::Arc
                                 : Kind::Curve;
    }
    // Returns HUGE_VAL unless exactly one element came out, so every bound a test puts on the
    // deviation fails.
    double Deviation(const TopoDS_Edge& edge) const
    {
        switch (Only())
        {
        case Kind::Line:
            return testsupport::Deviation(edge, lines[0]);
        case Kind::Circle:
            return testsupport::Deviation(edge, circles[0]);
        case Kind::Arc:
            return testsupport::Deviation(edge, arcs[0]);
        case Kind::Curve:
            return testsupport::Deviation(edge, curves[0]);
        default:
            return HUGE_VAL;
        }
    }
};

// The axis is along (1, 1, 1) and the x direction is (1, -1, 0), whose dot product with it is 0.
// So these curves lie in a plane that is none of the coordinate planes.
gp_Ax2 Tilted(const gp_Pnt& at)
{
    return gp_Ax2(at, gp_Dir(1, 1, 1), gp_Dir(1, -1, 0));
}

// A rotation of 0.7 radians about an axis through (1, 2, 3) along (0, 1, 1), with its translation
// part replaced by (100, -50, 25). It is set as the edge's location and the curve itself is left
// unmoved, so the conversion has to apply the location.
TopoDS_Edge Located(const TopoDS_Edge& edge)
{
    gp_Trsf move;
    move.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(0, 1, 1)), 0.7);
    move.SetTranslationPart(gp_Vec(100, -50, 25));
    return TopoDS::Edge(edge.Moved(TopLoc_Location(move)));
}

// make builds the edge and kind is the element expected. rational is checked only when kind is
// Curve.
struct EdgeCase
{
    const char* name;
    TopoDS_Edge (*make)();
    Kind kind;
    bool rational; // for curves
};

// gtest prints a case by its name.
void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.name;
}

// ArcAcrossTheSeam runs from 5.5 to 7.5, past 2π. MajorArc covers more than half a turn. The
// ellipses and the hyperbola are expected to come out rational; the parabola is not.
const EdgeCase kEdges[] = {
    {"Line", [] { return LineEdge(gp_Pnt(1, 2, 3), gp_Pnt(4, -5, 6)); }, Kind::Line, false},
    {"FullCircle", [] { return CircleEdge(Tilted(gp_Pnt(1, 2, 3)), 7.0, 0.0, 2 * M_PI); }, Kind::Circle,
     false},
    {"Arc", [] { return CircleEdge(Tilted(gp_Pnt(1, 2, 3)), 7.0, 0.3, 2.0); }, Kind::Arc, false},
    {"ArcAcrossTheSeam", [] { return CircleEdge(Tilted(gp_Pnt(0, 0, 0)), 3.0, 5.5, 7.5); }, Kind::Arc, false},
    {"MajorArc", [] { return CircleEdge(gp_Ax2(), 3.0, 0.1, 6.0); }, Kind::Arc, false},
    {"LocatedArc", [] { return Located(CircleEdge(Tilted(gp_Pnt(1, 2, 3)), 7.0, 0.3, 2.0)); }, Kind::Arc,
     false},
    {"FullEllipse", [] { return EllipseEdge(Tilted(gp_Pnt(1, 0, 0)), 8.0, 3.0, 0.0, 2 * M_PI); }, Kind::Curve,
     true},
    {"EllipseArc", [] { return EllipseEdge(Tilted(gp_Pnt(1, 0, 0)), 8.0, 3.0, 0.5, 2.5); }, Kind::Curve,
     true},
    {"EllipseArcAcrossTheSeam", [] { return EllipseEdge(gp_Ax2(), 8.0, 3.0, 5.0, 7.0); }, Kind::Curve, true},
    {"Parabola", [] { return ParabolaEdge(Tilted(gp_Pnt(0, 1, 0)), 2.0, -3.0, 4.0); }, Kind::Curve, false},
    {"Hyperbola", [] { return HyperbolaEdge(Tilted(gp_Pnt(0, 1, 0)), 4.0, 2.0, -1.0, 1.5); }, Kind::Curve,
     true},
    {"BezierPart", [] { return BezierEdge(0.2, 0.7); }, Kind::Curve, false},
    {"BSplineWhole", [] { return BSplineEdge(7); }, Kind::Curve, false},
    {"BSplinePart", [] { return BSplineEdge(7, 1.0, 4.0); }, Kind::Curve, false},
    {"LocatedBSplinePart", [] { return Located(BSplineEdge(7, 1.0, 4.0)); }, Kind::Curve, false},
    {"RationalBSpline", RationalBSplineEdge, Kind::Curve, true},
    {"PeriodicBSpline", PeriodicBSplineEdge, Kind::Curve, false},
};

class EdgeKinds : public testing::TestWithParam<EdgeCase>
{
};

TEST_P(EdgeKinds, BecomeOneElementThatFollowsTheEdge)
{
    const TopoDS_Edge edge = GetParam().make();
    const Converted converted(edge);
    // EdgeToCurve returns 1 when the edge converts.
    EXPECT_EQ(converted.result, 1);
    ASSERT_EQ(converted.Only(), GetParam().kind);
    // The bound is 1e-9 * 100 = 1e-7, the largest distance allowed in either direction.
    EXPECT_LT(converted.Deviation(edge), 1e-9 * 100.0);
    if (GetParam().kind == Kind::Curve)
    {
        EXPECT_EQ(converted.curves[0].IsRational(), GetParam().rational);
        EXPECT_EQ(converted.curves[0].Dimension(), 3);
        EXPECT_TRUE(converted.curves[0].IsValid());
    }
}

// The case names become the test names, e.g.
// Edges/EdgeKinds.BecomeOneElementThatFollowsTheEdge/MajorArc.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeKinds, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST(EdgeToCurve, LineRunsTheCurvesWayWhateverTheEdgeOrientation)
{
    // Reversing changes only the edge's orientation, not its curve; the line is expected to run
    // from (1, 2, 3) to (4, -5, 6) all the same.
    const TopoDS_Shape reversed = LineEdge(gp_Pnt(1, 2, 3), gp_Pnt(4, -5, 6)).Reversed();
    const Converted converted(reversed);
    ASSERT_EQ(converted.Only(), Kind::Line);
    EXPECT_EQ(converted.lines[0].from, ON_3dPoint(1, 2, 3));
    EXPECT_EQ(converted.lines[0].to, ON_3dPoint(4, -5, 6));
}

TEST(EdgeToCurve, ArcRunsFromStartThroughMiddleToEnd)
{
    // Centre (1, 1, 1), radius 2, in the XY plane, from 0 to π/2. The start is (3, 1, 1). The
    // middle, at π/4, is (1 + √2, 1 + √2, 1), because 2·cos 45° = √2. The end is (1, 3, 1).
    const TopoDS_Edge edge =
        CircleEdge(gp_Ax2(gp_Pnt(1, 1, 1), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0)), 2.0, 0.0, M_PI / 2);
    const Converted converted(edge);
    ASSERT_EQ(converted.Only(), Kind::Arc);
    const ON_Arc& arc = converted.arcs[0];
    EXPECT_LT(arc.StartPoint().DistanceTo(ON_3dPoint(3, 1, 1)), 1e-12);
    EXPECT_LT(arc.MidPoint().DistanceTo(ON_3dPoint(1 + std::sqrt(2.0), 1 + std::sqrt(2.0), 1)), 1e-12);
    EXPECT_LT(arc.EndPoint().DistanceTo(ON_3dPoint(1, 3, 1)), 1e-12);
    EXPECT_NEAR(arc.AngleRadians(), M_PI / 2, 1e-12);
}

// Ends closer than 0.0001 make a full circle, on purpose; from 0.0001 on it is an arc.
TEST(EdgeToCurve, ArcWithEndsCloserThanTheGapBecomesItsCircle)
{
    const double radius = 10.0;
    for (auto [gap, kind] : {std::pair{0.99e-4, Kind::Circle}, std::pair{1.01e-4, Kind::Arc}})
    {
        // This is the angle whose chord is `gap`. With radius 10 and gap 0.99e-4 it is about
        // 9.9e-6 radians, cut from a full turn.
        const double missing = 2.0 * std::asin(gap / (2.0 * radius));
        const Converted converted(CircleEdge(gp_Ax2(), radius, 0.0, 2 * M_PI - missing));
        EXPECT_EQ(converted.Only(), kind) << "gap " << gap;
    }
}

TEST(EdgeToCurve, FullCircleNormalPointsUpUnlessItLiesInAVerticalPlane)
{
    // An axis pointing down is flipped to (0, 0, 1), and (0.6, 0, -0.8) becomes (-0.6, 0, 0.8).
    // Axes with zero z, whose circles lie in vertical planes, are kept as they are.
    struct
    {
        gp_Dir axis;
        ON_3dVector normal;
    } cases[] = {
        {gp_Dir(0, 0, -1), ON_3dVector(0, 0, 1)},          {gp_Dir(0, 0, 1), ON_3dVector(0, 0, 1)},
        {gp_Dir(1, 0, 0), ON_3dVector(1, 0, 0)},           {gp_Dir(0, -1, 0), ON_3dVector(0, -1, 0)},
        {gp_Dir(0.6, 0, -0.8), ON_3dVector(-0.6, 0, 0.8)},
    };
    for (const auto& c : cases)
    {
        const Converted converted(CircleEdge(gp_Ax2(gp_Pnt(4, 5, 6), c.axis), 3.0, 0.0, 2 * M_PI));
        ASSERT_EQ(converted.Only(), Kind::Circle);
        const ON_Circle& circle = converted.circles[0];
        EXPECT_LT((circle.Normal() - c.normal).Length(), 1e-12);
        EXPECT_EQ(circle.Center(), ON_3dPoint(4, 5, 6));
        EXPECT_DOUBLE_EQ(circle.Radius(), 3.0);
    }
}

// A cubic has order 4. openNURBS holds poles + 2 = 9 knots, while OpenCASCADE's full sequence has
// poles + 4 = 11.
TEST(EdgeToCurve, CubicBSplineKeepsPolesAndKnots)
{
    const int poles = 7;
    const TopoDS_Edge edge = BSplineEdge(poles);
    double first, last;
    const auto source = Handle(Geom_BSplineCurve)::DownCast(BRep_Tool::Curve(edge, first, last));
    const Converted converted(edge);
    ASSERT_EQ(converted.Only(), Kind::Curve);
    const ON_NurbsCurve& nurbs = converted.curves[0];
    EXPECT_EQ(nurbs.Order(), 4);
    EXPECT_EQ(nurbs.CVCount(), poles);
    ASSERT_EQ(nurbs.KnotCount(), poles + 2);
    TColStd_Array1OfReal flat(1, poles + 4);
    source->KnotSequence(flat);
    for (int k = 0; k < nurbs.KnotCount(); ++k)
        EXPECT_EQ(nurbs.Knot(k), flat(k + 2));
    for (int i = 0; i < poles; ++i)
    {
        ON_3dPoint cv;
        ASSERT_TRUE(nurbs.GetCV(i, cv));
        // The poles must come through exactly, not merely within a tolerance.
        EXPECT_EQ(cv, brelix::PntToPoint(source->Pole(i + 1)));
    }
}

TEST(EdgeToCurve, RationalBSplineKeepsItsWeights)
{
    const TopoDS_Edge edge = RationalBSplineEdge();
    double first, last;
    const auto source = Handle(Geom_BSplineCurve)::DownCast(BRep_Tool::Curve(edge, first, last));
    const Converted converted(edge);
    ASSERT_EQ(converted.Only(), Kind::Curve);
    const ON_NurbsCurve& nurbs = converted.curves[0];
    ASSERT_TRUE(nurbs.IsRational());
    ASSERT_EQ(nurbs.CVCount(), source->NbPoles());
    for (int i = 0; i < nurbs.CVCount(); ++i)
    {
        ON_3dPoint cv;
        ASSERT_TRUE(nurbs.GetCV(i, cv));
        EXPECT_LT(cv.DistanceTo(brelix::PntToPoint(source->Pole(i + 1))), 1e-12);
        // The weights must match pole by pole, with pole i of openNURBS being pole i + 1 of
        // OpenCASCADE.
        EXPECT_DOUBLE_EQ(nurbs.Weight(i), source->Weight(i + 1));
    }
    // The weights pull the curve: without them this point would lie elsewhere.
    EXPECT_LT(nurbs.PointAt(0.5).DistanceTo(brelix::PntToPoint(source->Value(0.5))), 1e-12);
}

TEST(EdgeToCurve, PartOfABSplineGivesOnlyThatPart)
{
    // The edge uses parameters 1 to 4 of the same B-spline that BSplineEdge(7) returns whole, so
    // its ends are checked against the whole curve at 1 and 4.
    const Converted converted(BSplineEdge(7, 1.0, 4.0));
    ASSERT_EQ(converted.Only(), Kind::Curve);
    const TopoDS_Edge whole = BSplineEdge(7);
    double first, last;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(whole, first, last);
    const ON_NurbsCurve& nurbs = converted.curves[0];
    EXPECT_LT(nurbs.PointAt(nurbs.Domain()[0]).DistanceTo(brelix::PntToPoint(curve->Value(1.0))), 1e-12);
    EXPECT_LT(nurbs.PointAt(nurbs.Domain()[1]).DistanceTo(brelix::PntToPoint(curve->Value(4.0))), 1e-12);
}

TEST(EdgeToCurve, BSplineBehindTrimmedWrappersIsUnwrapped)
{
    // An edge whose 3D curve is a trimmed curve of a trimmed curve of a B-spline, as a reader may
    // leave it (a made edge would drop the wrappers itself).
    double first, last;
    const Handle(Geom_Curve) basis = BRep_Tool::Curve(BSplineEdge(7), first, last);
    // The inner wrapper trims to 0.5 to 5, and the outer to 1 to 4.
    const Handle(Geom_Curve) wrapped =
        new Geom_TrimmedCurve(new Geom_TrimmedCurve(basis, 0.5, 5.0), 1.0, 4.0);
    BRep_Builder builder;
    TopoDS_Edge edge;
    // Building the edge with BRep_Builder keeps the curve as given, wrappers included.
    builder.MakeEdge(edge, wrapped, Precision::Confusion());
    builder.Add(edge, BRepBuilderAPI_MakeVertex(basis->Value(1.0)).Vertex());
    // The end vertex is reversed, so it orients as the edge's last vertex.
    builder.Add(edge, BRepBuilderAPI_MakeVertex(basis->Value(4.0)).Vertex().Reversed());
    builder.Range(edge, 1.0, 4.0);
    // The edge must really carry a trimmed curve, so the conversion below has wrappers to remove.
    ASSERT_TRUE(Handle(Geom_TrimmedCurve)::DownCast(BRep_Tool::Curve(edge, first, last)));

    const Converted converted(edge);
    EXPECT_EQ(converted.result, 1);
    ASSERT_EQ(converted.Only(), Kind::Curve);
    const ON_NurbsCurve& nurbs = converted.curves[0];
    EXPECT_EQ(nurbs.Degree(), 3);
    EXPECT_LT(nurbs.PointAtStart().DistanceTo(brelix::PntToPoint(basis->Value(1.0))), 1e-12);
    EXPECT_LT(nurbs.PointAtEnd().DistanceTo(brelix::PntToPoint(basis->Value(4.0))), 1e-12);
    EXPECT_LT(converted.Deviation(edge), 1e-9);
}

// make builds a shape that must not convert. reason is the error text expected afterwards.
struct RefusedCase
{
    const char* name;
    TopoDS_Shape (*make)();
    const wchar_t* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

// Only the offset curve gets the "unsupported" message; every other refusal gives "Unable to
// process curve".
const RefusedCase kRefused[] = {
    {"OffsetCurve",
     []
     {
         double first, last;
         Handle(Geom_Curve) basis = BRep_Tool::Curve(BSplineEdge(5), first, last);
         return TopoDS_Shape(
             BRepBuilderAPI_MakeEdge(new Geom_OffsetCurve(basis, 1.0, gp_Dir(0, 0, 1))).Edge());
     },
     L"Unable to process unsupported curve"},
    {"NoCurveInSpace",
     []
     {
         // This edge has a 2D curve on a plane and no 3D curve.
         Handle(Geom_Plane) plane = new Geom_Plane(gp_Pln());
         return TopoDS_Shape(
             BRepBuilderAPI_MakeEdge(new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(1, 0)), plane, 0.0, 5.0)
                 .Edge());
     },
     L"Unable to process curve"},
    // Three points of a vast, tiny arc lie on one line as far as doubles can tell.
    {"ArcTooFlatForThreePoints", [] { return TopoDS_Shape(CircleEdge(gp_Ax2(), 1e12, 0.0, 1e-15)); },
     L"Unable to process curve"},
    {"NotAnEdge", [] { return Vertex(gp_Pnt(1, 1, 1)); }, L"Unable to process curve"},
    // Regression: an unbounded line became a LINE from -2e100 to +2e100.
    {"UnboundedLine",
     [] { return TopoDS_Shape(BRepBuilderAPI_MakeEdge(gp_Lin(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1))).Edge()); },
     L"Unable to process curve"},
    {"HalfUnboundedParabola",
     [] {
         return TopoDS_Shape(
             BRepBuilderAPI_MakeEdge(gp_Parab(gp_Ax2(), 2.0), 0.0, Precision::Infinite()).Edge());
     },
     L"Unable to process curve"},
};

class RefusedEdges : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedEdges, AreSkippedWithAReason)
{
    // An earlier error is set first, so the check below proves the refusal replaced it.
    QVLBrelix::SetError(CString(L"earlier"));
    const Converted converted(GetParam().make());
    // A refused edge returns 0 and adds nothing to any array.
    EXPECT_EQ(converted.result, 0);
    EXPECT_EQ(converted.Total(), 0);
    EXPECT_EQ(QVLBrelix::GetError(), CString(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(Edges, RefusedEdges, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Regression: every edge shared by two faces, and every seam, was written twice.
TEST(ShapeToCurves, ConvertsEachEdgeOnceInOrderOfFirstAppearance)
{
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;
    ON_ClassArray<ON_Arc> arcs;
    ON_ClassArray<ON_NurbsCurve> curves;
    // Two squares sharing one side: 4 + 4 - 1 sides, each once.
    const TopoDS_Shape shell = TwoFaceShell();
    // The two squares sharing one side give 4 + 4 - 1 = 7 lines.
    EXPECT_EQ(brelix::ShapeToCurves(shell, lines, circles, arcs, curves), 1);
    ASSERT_EQ(lines.Count(), 7);
    for (int i = 0; i < lines.Count(); ++i)
        for (int j = i + 1; j < lines.Count(); ++j)
            EXPECT_FALSE(lines[i] == lines[j]) << i << " " << j;
    int i = 0;
    // The first four edges the explorer visits must match the first four lines, in the same order.
    for (TopExp_Explorer it(shell, TopAbs_EDGE); it.More() && i < 4; it.Next(), ++i)
    {
        const Converted first(it.Current());
        ASSERT_EQ(first.lines.Count(), 1);
        EXPECT_EQ(lines[i], first.lines[0]) << "edge " << i << " is not in the order of first appearance";
    }

    // A cylinder: each rim circle once, the seam line once.
    lines.Destroy();
    // The cylinder gives two rim circles and one seam line, with no arcs or other curves.
    EXPECT_EQ(brelix::ShapeToCurves(CylinderSolid(), lines, circles, arcs, curves), 1);
    EXPECT_EQ(circles.Count(), 2);
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(arcs.Count() + curves.Count(), 0);
}
} // namespace
