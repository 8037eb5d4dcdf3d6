/*
 * Drives one import's conversion. Each top-level shape is dispatched by its type to the vertex,
 * edge, curve or mesh conversions, which append to the shared GeometrySet. Each shape runs under
 * an OpenCASCADE guard, so a failure inside it skips only that shape and logs it as left out,
 * while running out of memory still ends the import. Progress is reported once per shape.
 */
#include "ShapeWalk.h"

#include <new>

#include "EdgeConversion.h"
#include "LeftOut.h"
#include "MeshRoute.h"
#include "OccGuard.h"
#include "QVLBrelix.h"
#include "VertexConversion.h"
#include "brelix/ImportVocabulary.h"
#include "framework/ProgressLine.h"

namespace brelix
{
namespace
{
// Names the kind in the left-out warning; types not listed, such as compounds, are called "shape".
const wchar_t* KindName(TopAbs_ShapeEnum type)
{
    switch (type)
    {
    case TopAbs_SOLID:
        return L"solid";
    case TopAbs_SHELL:
        return L"shell";
    case TopAbs_FACE:
        return L"face";
    case TopAbs_WIRE:
        return L"wire";
    case TopAbs_EDGE:
        return L"edge";
    case TopAbs_VERTEX:
        return L"vertex";
    default:
        return L"shape";
    }
}

void ConvertShape(const TopoDS_Shape& shape, GeometrySet& geometry, int surfaceType)
{
    // Starts at 1 so that only the edge and mesh routes can report a failure. Vertices, surfaces
    // as curves (ShapeToCurves always returns 1) and other surfaceType values are never logged
    // here.
    int converted = 1;
    switch (shape.ShapeType())
    {
    case TopAbs_VERTEX:
    {
        ON_3dPoint point;
        if (VertexToPoint(shape, point))
            geometry.points.Append(point);
        break;
    }
    case TopAbs_EDGE:
        converted = EdgeToCurve(shape, geometry.lines, geometry.circles, geometry.arcs, geometry.curves);
        break;
    case TopAbs_SOLID:
    case TopAbs_SHELL:
    case TopAbs_FACE:
    case TopAbs_WIRE:
        if (surfaceType == kSurfacesAsCurves)
            ShapeToCurves(shape, geometry.lines, geometry.circles, geometry.arcs, geometry.curves);
        else if (surfaceType == kSurfacesAsMeshes)
            converted = ShapeToMeshes(shape, geometry.meshes);
        break;
    default: // compounds, compsolids: not entered
        break;
    }
    // The warning carries the error text that the failing conversion has just set.
    if (!converted)
        LogLeftOut(KindName(shape.ShapeType()));
}
} // namespace

void WalkShapes(const TopTools_HSequenceOfShape& shapes, GeometrySet& geometry, int surfaceType)
{
    framework::ProgressStage(surfaceType == kSurfacesAsMeshes ? "meshing" : "converting", shapes.Length());
    for (Standard_Integer i = 1; i <= shapes.Length(); ++i)
    {
        // The count is the number of shapes finished before this one. The call after the loop
        // reports all of them, null shapes included.
        framework::ProgressCount(i - 1);
        const TopoDS_Shape shape = shapes.Value(i);
        if (shape.IsNull())
            continue;
        // One damaged shape must not take the host down with it: it is skipped like any other
        // shape that cannot be converted.
        const occt::GuardedCall converted =
            occt::Guarded([&] { ConvertShape(shape, geometry, surfaceType); });
        // Running out of memory is raised again as std::bad_alloc and leaves the walk, instead of
        // skipping the shape as other failures do.
        if (converted.end == occt::GuardedCall::End::kOutOfMemory)
            throw std::bad_alloc();
        if (!converted.Done())
        {
            // Must come before LogLeftOut, which puts the current error text into the warning.
            QVLBrelix::SetError(CString(L"Unable to process shape"));
            LogLeftOut(KindName(shape.ShapeType()));
        }
    }
    framework::ProgressCount(shapes.Length());
}
} // namespace brelix
