// The walk over the top-level shapes: compounds and compsolids are passed over, whole and
// silently, while the shapes around them are converted.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_CompSolid.hxx>
#include <TopoDS_Compound.hxx>
#include <gtest/gtest.h>

#include "ShapeWalk.h"
#include "brelix/ImportVocabulary.h"
#include "framework/WarningLog.h"
#include "testsupport/GeometrySet.h"

namespace
{
// A compound holding an edge, a vertex and a box, and a compsolid of a box: both would give
// points, lines and meshes if the walk entered them.
TopTools_HSequenceOfShape ShapesWithGroupsBetween()
{
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    builder.Add(compound, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(5, 0, 0)).Edge());
    builder.Add(compound, BRepBuilderAPI_MakeVertex(gp_Pnt(7, 7, 7)).Vertex());
    builder.Add(compound, BRepPrimAPI_MakeBox(1, 2, 3).Solid());
    TopoDS_CompSolid compsolid;
    builder.MakeCompSolid(compsolid);
    builder.Add(compsolid, BRepPrimAPI_MakeBox(gp_Pnt(10, 0, 0), 1, 1, 1).Solid());

    TopTools_HSequenceOfShape shapes;
    shapes.Append(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Vertex());
    shapes.Append(compound);
    shapes.Append(compsolid);
    shapes.Append(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 1), gp_Pnt(0, 4, 1)).Edge());
    return shapes;
}

TEST(ShapeWalk, PassesOverCompoundsAndCompsolids)
{
    for (int surfaceType : {brelix::kSurfacesAsMeshes, brelix::kSurfacesAsCurves})
    {
        SCOPED_TRACE(surfaceType);
        framework::TakeWarnings();
        testsupport::GeometrySet result;
        brelix::GeometrySet geometry{result.points, result.lines,  result.polylines, result.circles,
                                     result.arcs,   result.curves, result.meshes};
        brelix::WalkShapes(ShapesWithGroupsBetween(), geometry, surfaceType);
        // The vertex and the edge around them, nothing from inside them.
        EXPECT_EQ(result.Counts(), "1 1 0 0 0 0 0");
        EXPECT_EQ(result.points[0], ON_3dPoint(1, 2, 3));
        EXPECT_EQ(result.lines[0].to, ON_3dPoint(0, 4, 1));
        // Passed over, not left out: nothing to warn about.
        EXPECT_TRUE(framework::TakeWarnings().empty());
    }
}
} // namespace
