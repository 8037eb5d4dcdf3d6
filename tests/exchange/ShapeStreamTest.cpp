// A model that crosses between the worker and the library in pieces (batches of roots, a root in
// parts) is rebuilt with the sharing it had: a part placed in several pieces is one shape on both
// sides, so both number the model's faces alike. However the model is cut into pieces.
#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "testsupport/AssemblyFiles.h"
#include "testsupport/FixtureShapes.h"
#include "ShapeBytes.h"
#include "TriangulationBytes.h"

using namespace testsupport;

namespace
{
// Roots that share one part: placed again within a root, in sub-assemblies and mirrored.
std::vector<TopoDS_Shape> SharingRoots()
{
    const TopoDS_Shape part = AssemblyPart();
    return {PlacedInstances(part, 20), NestedAssembly(part), MirroredPair(part), part};
}

std::vector<TopoDS_Shape> Children(const TopoDS_Shape& shape)
{
    std::vector<TopoDS_Shape> children;
    for (TopoDS_Iterator it(shape); it.More(); it.Next())
        children.push_back(it.Value());
    return children;
}

// The model cut into pieces: the roots one by one, or a root's children split over pieces too.
std::vector<TopoDS_Shape> Pieces(const std::vector<TopoDS_Shape>& roots, int perPiece)
{
    std::vector<TopoDS_Shape> pieces, shapes;
    for (const TopoDS_Shape& root : roots)
        for (const TopoDS_Shape& child : Children(root))
            shapes.push_back(child);
    for (std::size_t i = 0; i < shapes.size(); i += static_cast<std::size_t>(perPiece))
        pieces.push_back(Compound(std::vector<TopoDS_Shape>(
            shapes.begin() + static_cast<long>(i),
            shapes.begin() +
                static_cast<long>(std::min(shapes.size(), i + static_cast<std::size_t>(perPiece))))));
    return pieces;
}

Bnd_Box BoxOf(const TopoDS_Shape& shape)
{
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    return box;
}

class ShapeStream : public testing::TestWithParam<int>
{
};

TEST_P(ShapeStream, KeepsWhatPiecesShareShared)
{
    const std::vector<TopoDS_Shape> pieces = Pieces(SharingRoots(), GetParam());
    exchange::ShapeStreamWriter writer;
    exchange::ShapeStreamReader reader;
    std::vector<TopoDS_Shape> rebuilt;
    for (const TopoDS_Shape& piece : pieces)
    {
        std::string failure;
        rebuilt.push_back(reader.Next(writer.Next(piece), &failure));
        ASSERT_FALSE(rebuilt.back().IsNull()) << failure;
    }

    TopTools_IndexedMapOfShape sent, received;
    exchange::MapFaces(Compound(pieces), sent);
    exchange::MapFaces(Compound(rebuilt), received);
    // One part's three faces, whatever the number of its placements and pieces.
    EXPECT_EQ(sent.Extent(), 3);
    EXPECT_EQ(received.Extent(), sent.Extent());
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        int placedFaces = 0, receivedFaces = 0;
        for (TopExp_Explorer it(pieces[i], TopAbs_FACE); it.More(); it.Next())
            ++placedFaces;
        for (TopExp_Explorer it(rebuilt[i], TopAbs_FACE); it.More(); it.Next())
            ++receivedFaces;
        EXPECT_EQ(receivedFaces, placedFaces) << "piece " << i;
        // Placements (the mirrored one too) are kept: the piece lies where it lay.
        const Bnd_Box before = BoxOf(pieces[i]), after = BoxOf(rebuilt[i]);
        EXPECT_NEAR(before.CornerMin().Distance(after.CornerMin()), 0.0, 1e-9) << "piece " << i;
        EXPECT_NEAR(before.CornerMax().Distance(after.CornerMax()), 0.0, 1e-9) << "piece " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PiecesOf, ShapeStream, testing::Values(1, 2, 7, 1000),
                         [](const testing::TestParamInfo<int>& info)
                         { return std::to_string(info.param) + "_shapes"; });

TEST(ShapeStream, APieceCutShortBreaksTheRestOfTheStream)
{
    const std::vector<TopoDS_Shape> pieces = Pieces(SharingRoots(), 3);
    exchange::ShapeStreamWriter writer;
    exchange::ShapeStreamReader reader;
    std::string first = writer.Next(pieces[0]);
    first.resize(first.size() / 2);
    std::string failure;
    EXPECT_TRUE(reader.Next(first, &failure).IsNull());
    EXPECT_FALSE(failure.empty());
    failure.clear();
    // The next piece may refer to what was cut off: it is not rebuilt from a guess.
    EXPECT_TRUE(reader.Next(writer.Next(pieces[1]), &failure).IsNull());
    EXPECT_FALSE(failure.empty());
}
// Triangulations made for one numbering of faces are never attached to another: not to a model
// whose sharing was lost (more faces), nor to other faces of the same count.
TEST(Triangulations, GoOnlyToTheFacesTheyWereMadeFor)
{
    const TopoDS_Shape meshed = PlacedInstances(AssemblyPart(), 4);
    BRepMesh_IncrementalMesh(meshed, 0.1);
    TopTools_IndexedMapOfShape faces;
    exchange::MapFaces(meshed, faces);
    const std::string bytes = exchange::TriangulationsToBytes(faces);

    // The model as it would arrive had each placement crossed apart: more faces.
    std::vector<TopoDS_Shape> copies;
    for (const TopoDS_Shape& instance : Children(meshed))
        copies.push_back(exchange::ShapeFromBytes(exchange::ShapeToBytes(instance)));
    TopTools_IndexedMapOfShape unshared;
    exchange::MapFaces(Compound(copies), unshared);
    // As many faces, but other ones: a box's first three.
    TopTools_IndexedMapOfShape boxFaces, otherFaces;
    exchange::MapFaces(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), boxFaces);
    for (Standard_Integer i = 1; i <= faces.Extent(); ++i)
        otherFaces.Add(boxFaces(i));

    for (const TopTools_IndexedMapOfShape* other : {&unshared, &otherFaces})
    {
        EXPECT_FALSE(exchange::AttachTriangulations(bytes, *other));
        for (Standard_Integer i = 1; i <= other->Extent(); ++i)
        {
            TopLoc_Location location;
            EXPECT_TRUE(BRep_Tool::Triangulation(TopoDS::Face((*other)(i)), location).IsNull())
                << "face " << i;
        }
    }
}
} // namespace
