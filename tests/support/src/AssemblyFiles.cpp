/*
 * Builds OpenCASCADE shapes for tests of assembly handling and writes them as STEP assemblies. The
 * shapes are a part repeated many times, compounds nested three deep, a mirrored pair, solids that
 * touch along shared faces, and many boxes that each differ slightly in size. Placed and Turned
 * give each instance a location, so the instances reuse the part's geometry instead of copying it.
 * WriteStepAssembly switches the global "write.step.assembly" setting on while it writes, then
 * restores the earlier value before it reports success or failure.
 */
#include "testsupport/AssemblyFiles.h"

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Compound.hxx>
#include <cmath>
#include <stdexcept>
#include <string>

#include "SilentWriters.h"

namespace testsupport
{
namespace
{
// Returns the same shape with its location combined with `placement`. The second argument turns
// off the exception for placements that are not rigid, which MirroredPair depends on.
TopoDS_Shape Placed(const TopoDS_Shape& shape, const gp_Trsf& placement)
{
    // A mirrored placement is a location too; OpenCASCADE's check against them is for shapes
    // built by modelling, not for what a file places.
    return shape.Moved(TopLoc_Location(placement), Standard_False);
}

// Rotates about the Z axis through the origin by `turn` radians, then translates. The product
// translation * rotation applies the rotation first, so Turned(10, 0, 0, π/2) moves (1, 0, 0) to
// (10, 1, 0).
gp_Trsf Turned(double x, double y, double z, double turn)
{
    gp_Trsf rotation, translation;
    rotation.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), turn);
    translation.SetTranslation(gp_Vec(x, y, z));
    return translation * rotation;
}
} // namespace

TopoDS_Shape AssemblyPart()
{
    return BRepPrimAPI_MakeCylinder(2.0, 5.0).Shape();
}

// Lays out `count` instances on a square grid with 10 units between neighbours, and turns each one
// by a further 0.1 rad. For count 5 the side is 3, so instance 4 sits at column 1, row 1: (10, 10,
// 0), turned 0.4 rad. A count of 0 gives an empty compound.
TopoDS_Shape PlacedInstances(const TopoDS_Shape& part, int count)
{
    // The number of columns, ceil(√count), keeps the grid close to square.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (int i = 0; i < count; ++i)
        builder.Add(all, Placed(part, Turned(10.0 * (i % side), 10.0 * (i / side), 0.0, 0.1 * i)));
    return all;
}

// Each of the three levels places three copies of the level below, so the result holds 27
// instances of `part`.
TopoDS_Shape NestedAssembly(const TopoDS_Shape& part)
{
    TopoDS_Shape level = part;
    for (int depth = 0; depth < 3; ++depth)
    {
        BRep_Builder builder;
        TopoDS_Compound next;
        builder.MakeCompound(next);
        // The step grows to 8, 24 and 72 so that the copies of a larger level are spread further
        // apart. At depth 2 the copies start at x 0, 72 and 144, and z 0, 1.5 and 3.
        const double step = 8.0 * std::pow(3.0, depth);
        for (int i = 0; i < 3; ++i)
            builder.Add(next, Placed(level, Turned(step * i, 2.0 * depth, 1.5 * i, 0.7 * (i + depth))));
        level = next;
    }
    return level;
}

// The second instance is the first placement followed by a mirror in the plane x = 20. For
// example, the point (3, 1, 0) is mirrored to (37, 1, 0).
TopoDS_Shape MirroredPair(const TopoDS_Shape& part)
{
    gp_Trsf mirror;
    mirror.SetMirror(gp_Ax2(gp_Pnt(20, 0, 0), gp_Dir(1, 0, 0)));
    BRep_Builder builder;
    TopoDS_Compound pair;
    builder.MakeCompound(pair);
    builder.Add(pair, Placed(part, Turned(3.0, 1.0, 0.0, 0.4)));
    // mirror * Turned applies Turned first. The combined transformation reverses orientation,
    // which is why Placed disables the location check.
    builder.Add(pair, Placed(part, mirror * Turned(3.0, 1.0, 0.0, 0.4)));
    return pair;
}

// Splits a 10-unit cube and an overlapping box (x 5–15, y 3–7, z 2–14) with the general fuse
// algorithm. The pieces it returns meet on shared faces.
TopoDS_Shape SolidsSharingFaces()
{
    TopTools_ListOfShape boxes;
    boxes.Append(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10.0, 10.0, 10.0).Shape());
    boxes.Append(BRepPrimAPI_MakeBox(gp_Pnt(5, 3, 2), 10.0, 4.0, 12.0).Shape());
    BRepAlgoAPI_BuilderAlgo split;
    split.SetArguments(boxes);
    split.Build();
    // If the algorithm fails, this throws instead of returning a partial result.
    if (!split.IsDone())
        throw std::runtime_error("cannot split the overlapping boxes");
    return split.Shape();
}

// Boxes on a grid with 6 units between corners. Each size grows with i, so no two boxes are equal:
// box 10 is 1.01 by 2 by 3.02.
TopoDS_Shape ManyDistinctSolids(int count)
{
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i)
    {
        const gp_Pnt corner(6.0 * (i % side), 6.0 * (i / side), 0.0);
        builder.Add(all, BRepPrimAPI_MakeBox(corner, 1.0 + 0.001 * i, 2.0, 3.0 + 0.002 * i).Shape());
    }
    return all;
}

void WriteStepAssembly(const std::vector<TopoDS_Shape>& roots, const std::filesystem::path& file)
{
    const SilentWriters quiet;
    STEPControl_Writer writer;
    // Saves the current value so it can be put back after the write.
    const Standard_Integer assembly = Interface_Static::IVal("write.step.assembly");
    Interface_Static::SetIVal("write.step.assembly", 1);
    bool written = true;
    for (const TopoDS_Shape& root : roots)
        written = written && writer.Transfer(root, STEPControl_AsIs) == IFSelect_RetDone;
    written = written && writer.Write(file.string().c_str()) == IFSelect_RetDone;
    // Restores the setting on both success and failure, before the exception is thrown.
    Interface_Static::SetIVal("write.step.assembly", assembly);
    if (!written)
        throw std::runtime_error("cannot write STEP assembly " + file.string());
}
} // namespace testsupport
