#pragma once
// Shapes that the tests convert, built with OpenCASCADE: one of each curve kind the conversion
// meets, and the topology around them.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <vector>

namespace testsupport
{
TopoDS_Edge LineEdge(const gp_Pnt& from, const gp_Pnt& to);
// A circle or ellipse in the plane of `axes`, over [first, last] of its parameter (radians).
TopoDS_Edge CircleEdge(const gp_Ax2& axes, double radius, double first, double last);
TopoDS_Edge EllipseEdge(const gp_Ax2& axes, double major, double minor, double first, double last);
TopoDS_Edge ParabolaEdge(const gp_Ax2& axes, double focal, double first, double last);
TopoDS_Edge HyperbolaEdge(const gp_Ax2& axes, double major, double minor, double first, double last);
// A cubic Bezier curve over part of its range.
TopoDS_Edge BezierEdge(double first, double last);
// A non-rational clamped cubic B-spline with `poles` poles over [first, last] of its range
// (the whole curve for first >= last).
TopoDS_Edge BSplineEdge(int poles, double first = 0.0, double last = 0.0);
// A rational quadratic B-spline whose weights differ.
TopoDS_Edge RationalBSplineEdge();
// A periodic cubic B-spline, closed and smooth, used all round.
TopoDS_Edge PeriodicBSplineEdge();

// A square face of side 10 in the XY plane, and a shell of two such faces sharing an edge.
TopoDS_Shape SquareFace();
TopoDS_Shape TwoFaceShell();
TopoDS_Shape SquareWire();
TopoDS_Shape Box();
TopoDS_Shape CylinderSolid();
// `count` cylinder solids (radius 10, height 40) side by side in a square grid, one compound.
TopoDS_Shape CylinderGrid(int count);
TopoDS_Shape Vertex(const gp_Pnt& at);
// `shapes` in one compound, in their order.
TopoDS_Shape Compound(const std::vector<TopoDS_Shape>& shapes);
} // namespace testsupport
