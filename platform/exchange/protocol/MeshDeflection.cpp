/*
 * Derives a chordal deflection from the size of a model's bounding box.
 */
#include "MeshDeflection.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <algorithm>
#include <cmath>

namespace exchange
{
double DeflectionFor(const TopoDS_Shape& model)
{
    Bnd_Box box;
    if (!model.IsNull())
        BRepBndLib::Add(model, box, Standard_False);
    // An empty or unbounded box has no diagonal, so the bare fraction is returned as an absolute
    // deflection.
    if (box.IsVoid() || box.IsOpen())
        return kRelativeDeflection;
    const double diagonal = std::sqrt(box.SquareExtent());
    // For example, a box of 100 by 100 by 100 has a diagonal of about 173.2, which gives about
    // 0.173; Precision::Confusion sets the floor for tiny models.
    return std::max(diagonal * kRelativeDeflection, Precision::Confusion());
}
} // namespace exchange
