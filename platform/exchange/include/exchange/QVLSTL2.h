#pragma once
// STL writer of the exchange library: tessellates shapes and writes their triangles.
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include "exchange/ExchangeExport.h"
#include "framework/CString.h"

class EXCHANGE_API QVLSTL2
{
public:
    // Tessellates every face of `shapes` that has no triangles yet and writes all triangles as one
    // STL solid at `path` (replacing the file). `binary` 1 writes binary STL, any other value ASCII
    // STL. Tessellation runs in the exchange library's worker process, in parallel; the shapes of
    // the last IGES or STEP read are meshed with their whole model, each transfer root at the
    // deflection of its own bounding box, the first time one of them is written (so a part meshes
    // the same however its file groups its faces), and other shapes at the deflection of the box
    // of them all. Returns 1 on success; 0 with the reason in GetError() when there is nothing to
    // tessellate, tessellation fails (also when the mesher crashes or runs out of time) or the
    // file cannot be written. No exception leaves it.
    static int Write(const CString& path, const Handle(TopTools_HSequenceOfShape) & shapes, int binary);
    // The reason of the last failed Write, for the user.
    static CString GetError();

    // Tessellation tolerances: the chordal deflection is this fraction of the diagonal of the
    // model's bounding box, so small and large models come out equally fine.
    static constexpr double kRelativeDeflection = 0.001;
    static constexpr double kAngularDeflection = 0.5; // radians
};
