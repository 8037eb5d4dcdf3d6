/*
 * Builds OpenCASCADE edges and shapes for tests. There is one edge per kind of curve (line, conic,
 * Bezier, and clamped, rational and periodic B-splines), plus a wire, a face, a shell, solids and
 * compounds. Curve edges go through Edge, which throws when a curve cannot be trimmed to the
 * requested range.
 */
#include "testsupport/FixtureShapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <GC_MakeSegment.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Parabola.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <cmath>
#include <stdexcept>

namespace testsupport
{
namespace
{
// `first` and `last` are parameters on the curve; for the conics these are angles in radians.
TopoDS_Edge Edge(const Handle(Geom_Curve) & curve, double first, double last)
{
    BRepBuilderAPI_MakeEdge maker(curve, first, last);
    if (!maker.IsDone())
        throw std::runtime_error("cannot build a fixture edge");
    return maker.Edge();
}
} // namespace

TopoDS_Edge LineEdge(const gp_Pnt& from, const gp_Pnt& to)
{
    return BRepBuilderAPI_MakeEdge(from, to).Edge();
}

TopoDS_Edge CircleEdge(const gp_Ax2& axes, double radius, double first, double last)
{
    return Edge(new Geom_Circle(axes, radius), first, last);
}

TopoDS_Edge EllipseEdge(const gp_Ax2& axes, double major, double minor, double first, double last)
{
    return Edge(new Geom_Ellipse(axes, major, minor), first, last);
}

TopoDS_Edge ParabolaEdge(const gp_Ax2& axes, double focal, double first, double last)
{
    return Edge(new Geom_Parabola(axes, focal), first, last);
}

TopoDS_Edge HyperbolaEdge(const gp_Ax2& axes, double major, double minor, double first, double last)
{
    return Edge(new Geom_Hyperbola(axes, major, minor), first, last);
}

// A cubic Bezier whose parameter runs from 0 to 1, so `first` and `last` must lie within that
// range.
TopoDS_Edge BezierEdge(double first, double last)
{
    TColgp_Array1OfPnt poles(1, 4);
    poles(1) = gp_Pnt(0, 0, 0);
    poles(2) = gp_Pnt(3, 8, 1);
    poles(3) = gp_Pnt(7, -4, 2);
    poles(4) = gp_Pnt(10, 2, -1);
    return Edge(new Geom_BezierCurve(poles), first, last);
}

// A clamped cubic with uneven knots. poleCount must be at least 4, so that there are at least two
// knots.
TopoDS_Edge BSplineEdge(int poleCount, double first, double last)
{
    const int degree = 3;
    TColgp_Array1OfPnt poles(1, poleCount);
    for (int i = 1; i <= poleCount; ++i)
        poles(i) = gp_Pnt(i * 2.0, (i % 2) * 3.0 + i * 0.25, (i % 3) * 1.5);
    // The multiplicities must add up to poles + degree + 1. For 6 poles that gives 4 knots, 0,
    // 1.5, 3.5 and 5, with multiplicities 4, 1, 1 and 4, which sum to 10.
    const int knotCount = poleCount - degree + 1;
    TColStd_Array1OfReal knots(1, knotCount);
    TColStd_Array1OfInteger mults(1, knotCount);
    for (int k = 1; k <= knotCount; ++k)
    {
        knots(k) = (k - 1) * 1.5 + (k > 2 ? 0.5 : 0.0); // not uniform
        mults(k) = (k == 1 || k == knotCount) ? degree + 1 : 1;
    }
    Handle(Geom_BSplineCurve) curve = new Geom_BSplineCurve(poles, knots, mults, degree);
    // When `first` is not below `last`, the edge covers the whole curve.
    if (first >= last)
        return Edge(curve, curve->FirstParameter(), curve->LastParameter());
    return Edge(curve, first, last);
}

TopoDS_Edge RationalBSplineEdge()
{

    TColgp_Array1OfPnt poles(1, 4);
    poles(1) = gp_Pnt(10, 0, 0);
    poles(2) = gp_Pnt(10, 10, 0);
    poles(3) = gp_Pnt(0, 10, 0);
    poles(4) = gp_Pnt(-5, 10, 3);
    TColStd_Array1OfReal weights(1, 4);
    weights(1) = 1.0;
    weights(2) = std::sqrt(0.5);
    weights(3) = 1.0;
    weights(4) = 1.0;
    TColStd_Array1OfReal knots(1, 3);
    knots(1) = 0.0;
    knots(2) = 1.0;
    knots(3) = 2.0;
    TColStd_Array1OfInteger mults(1, 3);
    mults(1) = 3;
    mults(2) = 1;
    mults(3) = 3;
    // A degree-2 rational curve with the second weight at √0.5. Its multiplicities 3 + 1 + 3 = 7
    // match 4 poles + 2 + 1.
    Handle(Geom_BSplineCurve) curve = new Geom_BSplineCurve(poles, weights, knots, mults, 2);
    return Edge(curve, curve->FirstParameter(), curve->LastParameter());
}

// Six poles spaced by angle around a 20 by 12 ellipse, with heights alternating between 0 and 2.
TopoDS_Edge PeriodicBSplineEdge()
{
    const int count = 6;
    TColgp_Array1OfPnt poles(1, count);
    for (int i = 1; i <= count; ++i)
    {
        const double angle = 2.0 * M_PI * i / count;
        poles(i) = gp_Pnt(20.0 * std::cos(angle), 12.0 * std::sin(angle), (i % 2) * 2.0);
    }
    TColStd_Array1OfReal knots(1, count + 1);
    TColStd_Array1OfInteger mults(1, count + 1);
    // For a periodic curve, each multiplicity is 1 and the knots run 0…6. The multiplicities up to
    // the last knot add up to the 6 poles, and the edge covers one full period.
    for (int k = 1; k <= count + 1; ++k)
    {
        knots(k) = k - 1;
        mults(k) = 1;
    }
    Handle(Geom_BSplineCurve) curve = new Geom_BSplineCurve(poles, knots, mults, 3, Standard_True);
    return Edge(curve, curve->FirstParameter(), curve->LastParameter());
}

TopoDS_Shape SquareWire()
{
    BRepBuilderAPI_MakePolygon polygon(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(0, 10, 0),
                                       Standard_True);
    return polygon.Wire();
}

TopoDS_Shape SquareFace()
{
    return BRepBuilderAPI_MakeFace(TopoDS::Wire(SquareWire())).Face();
}

// The square in z = 0 and a vertical square at x = 10 share the edge from (10, 0, 0) to (10, 10,
// 0). Sewing joins them along that edge.
TopoDS_Shape TwoFaceShell()
{
    BRepBuilderAPI_MakePolygon side(gp_Pnt(10, 0, 0), gp_Pnt(10, 0, 10), gp_Pnt(10, 10, 10),
                                    gp_Pnt(10, 10, 0), Standard_True);
    BRepBuilderAPI_Sewing sewing;
    sewing.Add(SquareFace());
    sewing.Add(BRepBuilderAPI_MakeFace(side.Wire()).Face());
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    // If sewing gives back anything other than one shell, such as a compound of separate faces,
    // this throws.
    if (sewn.ShapeType() != TopAbs_SHELL)
        throw std::runtime_error("sewing did not give a shell");
    return sewn;
}

TopoDS_Shape Box()
{
    // A cube with edges of 10, centred on the origin.
    return BRepPrimAPI_MakeBox(gp_Pnt(-5, -5, -5), 10, 10, 10).Shape();
}

TopoDS_Shape CylinderSolid()
{
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 5.0, 20.0).Solid();
}

// Cylinders of radius 10 with 30 between axes, leaving a gap of 10 between neighbours. A count of
// 0 gives an empty compound.
TopoDS_Shape CylinderGrid(int count)
{
    std::vector<TopoDS_Shape> cylinders;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i)
    {
        const gp_Ax2 axis(gp_Pnt(30.0 * (i % side), 30.0 * (i / side), 0.0), gp_Dir(0, 0, 1));
        cylinders.push_back(BRepPrimAPI_MakeCylinder(axis, 10.0, 40.0).Shape());
    }
    return Compound(cylinders);
}

TopoDS_Shape Compound(const std::vector<TopoDS_Shape>& shapes)
{
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (const TopoDS_Shape& shape : shapes)
        builder.Add(all, shape);
    return all;
}

TopoDS_Shape Vertex(const gp_Pnt& at)
{
    return BRepBuilderAPI_MakeVertex(at).Shape();
}
} // namespace testsupport
