#include "ShapeWalk.h"

#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>

#include "EdgeConversion.h"
#include "MeshRoute.h"
#include "QVLBrelix.h"
#include "VertexConversion.h"

namespace brelix
{
namespace
{
constexpr int kSurfacesAsMeshes = 0;
constexpr int kSurfacesAsCurves = 1;

void ConvertShape(const TopoDS_Shape& shape, ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
                  ON_ClassArray<ON_Circle>& circles, ON_ClassArray<ON_Arc>& arcs,
                  ON_ClassArray<ON_NurbsCurve>& curves, ON_ClassArray<ON_Mesh>& meshes, int surfaceType)
{
    switch (shape.ShapeType())
    {
    case TopAbs_VERTEX:
    {
        ON_3dPoint point;
        if (VertexToPoint(shape, point))
            points.Append(point);
        break;
    }
    case TopAbs_EDGE:
        EdgeToCurve(shape, lines, circles, arcs, curves);
        break;
    case TopAbs_SOLID:
    case TopAbs_SHELL:
    case TopAbs_FACE:
    case TopAbs_WIRE:
        if (surfaceType == kSurfacesAsCurves)
            ShapeToCurves(shape, lines, circles, arcs, curves);
        else if (surfaceType == kSurfacesAsMeshes)
            ShapeToMeshes(shape, meshes);
        break;
    default: // compounds, compsolids: not entered
        break;
    }
}
} // namespace

void WalkShapes(const TopTools_HSequenceOfShape& shapes, ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
                ON_ClassArray<ON_Circle>& circles, ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves,
                ON_ClassArray<ON_Mesh>& meshes, int surfaceType)
{
    for (Standard_Integer i = 1; i <= shapes.Length(); ++i)
    {
        const TopoDS_Shape shape = shapes.Value(i);
        if (shape.IsNull())
            continue;
        // One damaged shape must not take the host down with it: it is skipped like any other
        // shape that cannot be converted.
        try
        {
            OCC_CATCH_SIGNALS
            ConvertShape(shape, points, lines, circles, arcs, curves, meshes, surfaceType);
        }
        catch (const Standard_Failure&)
        {
            QVLBrelix::SetError(CString(L"Unable to process shape"));
        }
    }
}
} // namespace brelix
