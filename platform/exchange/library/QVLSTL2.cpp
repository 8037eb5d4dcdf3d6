/*
 * Writes shapes as one STL solid. It gathers the non-null shapes into a compound and has
 * ModelMeshing triangulate the faces that lack triangles in the worker process. It then counts and
 * writes the triangles through the loaded STL module under a guard. A meshing failure stops the
 * write, while a face-level failure matters only when no triangle results.
 */
#include "exchange/QVLSTL2.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <cstdint>

#include "MeshDeflection.h"
#include "ModelMeshing.h"
#include "OccGuard.h"
#include "QuietMessenger.h"
#include "SignalHandling.h"
#include "StlModule.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace
{
CString g_error;

int Fail(const CString& reason)
{
    g_error = reason;
    return 0;
}

bool HasFace(const TopoDS_Shape& shape)
{
    return TopExp_Explorer(shape, TopAbs_FACE).More();
}

// Sums NbTriangles over faces that carry a triangulation. For example, faces with 12 and 8
// triangles plus an unmeshed face give 20.
std::uint64_t TriangleCount(const TopoDS_Shape& shape)
{
    std::uint64_t count = 0;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& triangulation =
            BRep_Tool::Triangulation(TopoDS::Face(it.Current()), location);
        if (!triangulation.IsNull())
            count += static_cast<std::uint64_t>(triangulation->NbTriangles());
    }
    return count;
}
} // namespace

// Ties the public tolerances to the ones the mesher uses; if the two ever differ, the build fails.
static_assert(QVLSTL2::kRelativeDeflection == exchange::kRelativeDeflection &&
              QVLSTL2::kAngularDeflection == exchange::kAngularDeflection);

int QVLSTL2::Write(const CString& path, const Handle(TopTools_HSequenceOfShape) & shapes, int binary)
{
    exchange::EnsureSignalHandlers();
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    // A null sequence leaves the compound empty, so HasFace fails and the meshing call, which
    // dereferences the sequence, is never reached.
    if (!shapes.IsNull())
        for (Standard_Integer i = 1; i <= shapes->Length(); ++i)
            if (!shapes->Value(i).IsNull())
                builder.Add(all, shapes->Value(i));
    if (!HasFace(all))
        return Fail(CString(L"Unable to write STL file: the shapes have no surfaces to tessellate"));

    // Meshing runs in the worker process, out of reach of what a damaged face does to the mesher.
    const exchange::MeshingOutcome meshing = exchange::TriangulateShapes(*shapes);
    if (!meshing.failure.IsEmpty())
        return Fail(meshing.failure);
    const std::string file = framework::ToUtf8(path);
    std::string unavailable;
    const exchange::StlFunctions* stl = exchange::StlModule(unavailable);
    if (!stl)
        return Fail(CString(framework::FormatWide(
            L"Unable to write STL file: the STL writer cannot be loaded (%hs)", unavailable.c_str())));
    exchange::QuietMessenger quiet;
    // A face the mesher cannot handle is left out; only shapes with no triangle at all fail.
    volatile std::uint64_t triangles = 0;
    volatile bool written = false;
    const occt::GuardedCall call = occt::Guarded(
        [&]
        {
            // A zero count skips the write, so no file is created for shapes none of whose faces
            // were meshed.
            triangles = TriangleCount(all);
            if (triangles != 0)
                written = stl->write(all, triangles, file.c_str(), binary == 1);
        });
    // Memory exhaustion gets its own wording; any other unfinished call reports the guard's
    // reason.
    if (call.end == occt::GuardedCall::End::kOutOfMemory)
        return Fail(CString(L"Unable to write STL file: not enough memory"));
    if (!call.Done())
        return Fail(CString(framework::FormatWide(L"Unable to write STL file: %hs", call.reason.c_str())));
    // The meshing's face-level reason is preferred when present, since it tells why faces were
    // left without triangles.
    if (triangles == 0)
        return Fail(meshing.faceFailure.IsEmpty()
                        ? CString(L"Unable to tessellate the shapes: no surface could be meshed")
                        : meshing.faceFailure);
    // A finished call that did not write is reported as a file that could not be created at that
    // path.
    if (!written)
        return Fail(CString(framework::FormatWide(
            L"Unable to write file: %s (check that its folder exists and can be written)",
            path.GetString())));
    return 1;
}

CString QVLSTL2::GetError()
{
    return g_error;
}
