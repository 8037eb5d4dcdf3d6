// A shape whose conversion raises an error that nothing below the walk catches: the walk leaves it
// out with "Unable to process shape" and goes on with the next one. No shape of OpenCASCADE's
// makes a conversion raise so, so this program puts an STL writer of its own that raises for
// every shape in place of the exchange library's (the mesh route calls it).
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_ConstructionError.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <gtest/gtest.h>

#include "QVLBrelix.h"
#include "ShapeWalk.h"
#include "brelix/ImportVocabulary.h"
#include "exchange/QVLSTL2.h"
#include "framework/WarningLog.h"
#include "testsupport/GeometrySet.h"

int QVLSTL2::Write(const CString&, const Handle(TopTools_HSequenceOfShape) &, int)
{
    throw Standard_ConstructionError("a shape no conversion expects");
}

namespace
{
TEST(ShapeFailure, TheWalkLeavesTheShapeOutAndGoesOn)
{
    framework::TakeWarnings();
    QVLBrelix::SetError(CString(L""));
    TopTools_HSequenceOfShape shapes;
    shapes.Append(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Vertex());
    shapes.Append(BRepPrimAPI_MakeBox(1, 2, 3).Solid());
    shapes.Append(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 1), gp_Pnt(0, 4, 1)).Edge());
    testsupport::GeometrySet result;
    brelix::GeometrySet geometry{result.points, result.lines,  result.polylines, result.circles,
                                 result.arcs,   result.curves, result.meshes};
    brelix::WalkShapes(shapes, geometry, brelix::kSurfacesAsMeshes);

    // The vertex before it and the edge after it.
    EXPECT_EQ(result.Counts(), "1 1 0 0 0 0 0");
    EXPECT_EQ(QVLBrelix::GetError(), L"Unable to process shape");
    const std::vector<framework::CountedWarning> warnings = framework::TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, L"solid left out: Unable to process shape");
    EXPECT_EQ(warnings[0].count, 1u);
}
} // namespace
