#include "EdgeConversion.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <new>

#include "NurbsConversion.h"
#include "OccGuard.h"
#include "QVLBrelix.h"
#include "ValueConversion.h"
#include "LeftOut.h"

namespace brelix
{
namespace
{
// Ends of a circular edge closer than this make a full circle.
constexpr double kClosedGap = 0.0001;

int Refuse(const wchar_t* reason)
{
    QVLBrelix::SetError(CString(reason));
    return 0;
}

int CannotProcess()
{
    return Refuse(L"Unable to process curve");
}

bool IsSupported(GeomAbs_CurveType type)
{
    switch (type)
    {
    case GeomAbs_Line:
    case GeomAbs_Circle:
    case GeomAbs_Ellipse:
    case GeomAbs_Hyperbola:
    case GeomAbs_Parabola:
    case GeomAbs_BezierCurve:
    case GeomAbs_BSplineCurve:
        return true;
    default:
        return false;
    }
}

// Edge parameters are those of the basis curve, so a trimmed wrapper can be dropped.
Handle(Geom_Curve) Unwrapped(Handle(Geom_Curve) curve)
{
    while (auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve))
        curve = trimmed->BasisCurve();
    return curve;
}

int AppendNurbs(const Handle(Geom_BSplineCurve) & bspline, ON_ClassArray<ON_NurbsCurve>& curves)
{
    ON_NurbsCurve nurbs;
    if (!BSplineToNurbsCurve(bspline, nurbs))
        return CannotProcess();
    curves.Append(std::move(nurbs));
    return 1;
}

// The edge's part [first, last] of `curve` as a B-spline (rational where the curve needs it).
int AppendPartAsNurbs(const Handle(Geom_Curve) & curve, double first, double last,
                      ON_ClassArray<ON_NurbsCurve>& curves)
{
    Handle(Geom_TrimmedCurve) part = new Geom_TrimmedCurve(Unwrapped(curve), first, last);
    return AppendNurbs(GeomConvert::CurveToBSplineCurve(part, Convert_TgtThetaOver2), curves);
}

int ConvertEdge(const TopoDS_Shape& shape, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Circle>& circles,
                ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves)
{
    const TopoDS_Edge& edge = TopoDS::Edge(shape);
    BRepAdaptor_Curve adaptor(edge);
    const GeomAbs_CurveType type = adaptor.GetType();
    if (!IsSupported(type))
        return Refuse(L"Unable to process unsupported curve");

    Standard_Real first = 0.0, last = 0.0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull())
        return CannotProcess();
    // An edge along an unbounded line or conic has no ends to draw; values of +-2e100 would break
    // every view of the drawing.
    if (Precision::IsInfinite(first) || Precision::IsInfinite(last))
        return CannotProcess();
    // The curve's own direction, whatever the edge's orientation.
    const gp_Pnt p1 = curve->Value(first);
    const gp_Pnt p2 = curve->Value(last);
    const bool closed = p1.Distance(p2) < kClosedGap;

    switch (type)
    {
    case GeomAbs_Line:
        lines.Append(ON_Line(PntToPoint(p1), PntToPoint(p2)));
        return 1;
    case GeomAbs_Circle:
    {
        if (closed)
        {
            circles.Append(CircToCircle(adaptor.Circle()));
            return 1;
        }
        const Handle(Geom_TrimmedCurve) arc =
            GC_MakeArcOfCircle(adaptor.Circle(), p1, p2, Standard_True).Value();
        const gp_Pnt middle = arc->Value((arc->FirstParameter() + arc->LastParameter()) * 0.5);
        ON_Arc result;
        // Three points in a line make no arc; appending what Create leaves would be garbage.
        if (!result.Create(PntToPoint(p1), PntToPoint(middle), PntToPoint(p2)))
            return CannotProcess();
        arcs.Append(result);
        return 1;
    }
    case GeomAbs_Ellipse:
    {
        // A closed ellipse comes as the NURBS form of the whole of it, from the edge's start.
        if (closed)
            return AppendPartAsNurbs(curve, first, last, curves);
        const Handle(Geom_TrimmedCurve) arc =
            GC_MakeArcOfEllipse(adaptor.Ellipse(), p1, p2, Standard_True).Value();
        return AppendNurbs(GeomConvert::CurveToBSplineCurve(arc, Convert_TgtThetaOver2), curves);
    }
    case GeomAbs_Hyperbola:
    case GeomAbs_Parabola:
    case GeomAbs_BezierCurve:
        // Hyperbolas and parabolas are unbounded: only the edge's part can become a B-spline.
        return AppendPartAsNurbs(curve, first, last, curves);
    case GeomAbs_BSplineCurve:
    {
        Handle(Geom_BSplineCurve) bspline = Handle(Geom_BSplineCurve)::DownCast(Unwrapped(curve));
        if (bspline.IsNull())
            return CannotProcess();
        // Only the part the edge uses; a periodic curve used all round stays whole.
        const bool wholePeriod =
            bspline->IsPeriodic() && last - first >= bspline->Period() - Precision::PConfusion();
        const bool part = bspline->IsPeriodic()
                              ? !wholePeriod
                              : first > bspline->FirstParameter() + Precision::PConfusion() ||
                                    last < bspline->LastParameter() - Precision::PConfusion();
        if (part)
        {
            bspline = Handle(Geom_BSplineCurve)::DownCast(bspline->Copy());
            bspline->Segment(first, last);
        }
        return AppendNurbs(bspline, curves);
    }
    default:
        return Refuse(L"Unable to process unsupported curve");
    }
}
} // namespace

int EdgeToCurve(const TopoDS_Shape& edge, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Circle>& circles,
                ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves)
{
    // Set inside the guarded call and read after a signal that ended it.
    volatile int converted = 0;
    const occt::GuardedCall call =
        occt::Guarded([&] { converted = ConvertEdge(edge, lines, circles, arcs, curves); });
    if (call.end == occt::GuardedCall::End::kOutOfMemory)
        throw std::bad_alloc();
    return call.Done() ? converted : CannotProcess();
}

int ShapeToCurves(const TopoDS_Shape& shape, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Circle>& circles,
                  ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves)
{
    // An edge that two faces share, or a seam that one face uses twice, is one edge: the map keeps
    // each once (the same edge whatever its orientation), in the order the faces first reach it.
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    for (Standard_Integer i = 1; i <= edges.Extent(); ++i)
    {
        const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
        // A degenerated edge (the apex of a cone) has nothing to draw and is not worth a warning.
        if (!EdgeToCurve(edge, lines, circles, arcs, curves) && !BRep_Tool::Degenerated(edge))
            LogLeftOut(L"edge");
    }
    return 1;
}
} // namespace brelix
