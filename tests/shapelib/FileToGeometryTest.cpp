// The import walk: what each top-level shape becomes for each surface type, how the containers
// are filled or emptied, and how failures leave them.
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gtest/gtest.h>

#include "testsupport/FixtureFiles.h"
#include "testsupport/GeometrySet.h"
#include "testsupport/FixtureShapes.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"
#include "exchange/QVLSTEP2.h"
#include "framework/TextEncoding.h"
#include "testsupport/ParamName.h"

using namespace testsupport;

namespace
{
CString PathOf(const std::filesystem::path& file)
{
    return CString(framework::FromUtf8(file.u8string()));
}

// One IGES file whose top level holds a solid (box), a shell of two faces, a face, a wire of
// four lines, a straight edge, a circular edge, and two vertices at the same place.
class MixedFile : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TempFolder();
        BRep_Builder builder;
        TopoDS_Compound all;
        builder.MakeCompound(all);
        for (const TopoDS_Shape& shape : {Box(), TwoFaceShell(), SquareFace(), SquareWire(),
                                          TopoDS_Shape(LineEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1))),
                                          TopoDS_Shape(CircleEdge(gp_Ax2(), 2.0, 0.0, 2 * M_PI)),
                                          Vertex(gp_Pnt(1, 2, 3)), Vertex(gp_Pnt(1, 2, 3))})
            builder.Add(all, shape);
        WriteIges(all, s_folder->file("mixed.igs"));
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    static CString Path() { return PathOf(s_folder->file("mixed.igs")); }

    static TempFolder* s_folder;
};
TempFolder* MixedFile::s_folder = nullptr;

struct SurfaceCase
{
    int surfaceType;
    const char* counts; // points lines polylines circles arcs curves meshes
    const wchar_t* error;
};

void PrintTo(const SurfaceCase& c, std::ostream* out)
{
    *out << "surface type " << c.surfaceType;
}

class MixedFileBySurfaceType : public MixedFile, public testing::WithParamInterface<SurfaceCase>
{
};

TEST_P(MixedFileBySurfaceType, ConvertsTopLevelShapes)
{
    QVLBrelix::SetError(CString(L"before"));
    GeometrySet result;
    ASSERT_EQ(result.Import(Path(), GetParam().surfaceType), 1) << framework::ToUtf8(QVLBrelix::GetError());
    EXPECT_EQ(result.Counts(), GetParam().counts);
    EXPECT_EQ(QVLBrelix::GetError(), CString(GetParam().error));
}

// Lines with surface type 1: the straight edge, the wire's 4, the face's 4, the shell's 7 (one side
// shared by its two faces) and the box's 12 (each edge once, though two faces hold it).
INSTANTIATE_TEST_SUITE_P(
    Walk, MixedFileBySurfaceType,
    testing::Values(SurfaceCase{0, "2 1 0 1 0 0 3", L"Unable to create mesh from this shape type"},
                    SurfaceCase{1, "2 28 0 1 0 0 0", L"before"}, SurfaceCase{2, "2 1 0 1 0 0 0", L"before"},
                    SurfaceCase{-1, "2 1 0 1 0 0 0", L"before"}),
    [](const testing::TestParamInfo<SurfaceCase>& info)
    { return "surface_type_" + testsupport::NumberName(info.param.surfaceType); });

TEST_F(MixedFile, TwoVerticesAtOnePlaceGiveTwoEqualPoints)
{
    GeometrySet result;
    ASSERT_EQ(result.Import(Path(), 2), 1);
    ASSERT_EQ(result.points.Count(), 2);
    EXPECT_EQ(result.points[0], ON_3dPoint(1, 2, 3));
    EXPECT_EQ(result.points[1], ON_3dPoint(1, 2, 3));
}

TEST_F(MixedFile, OnlyClearFirstOneEmptiesTheContainers)
{
    for (auto [clearFirst, counts] :
         {std::pair{0, "4 2 1 2 0 0 0"}, std::pair{2, "4 2 1 2 0 0 0"}, std::pair{1, "2 1 0 1 0 0 0"}})
    {
        GeometrySet result;
        ASSERT_EQ(result.Import(Path(), 2), 1);
        result.polylines.AppendNew();
        ASSERT_EQ(result.Import(Path(), 2, clearFirst), 1);
        EXPECT_EQ(result.Counts(), counts) << "clearFirst " << clearFirst;
    }
}

TEST_F(MixedFile, AFailedReadLeavesTheContainersAsTheyWere)
{
    GeometrySet result;
    ASSERT_EQ(result.Import(Path(), 0), 1);
    const std::string before = result.Counts();
    const TempFolder folder;
    EXPECT_EQ(result.Import(PathOf(folder.file("missing.stp")), 0, 1), 0);
    EXPECT_EQ(result.Counts(), before);
    EXPECT_EQ(QVLBrelix::GetError(), QVLSTEP2::GetError());
    EXPECT_NE(QVLBrelix::GetError().Find(L"missing.stp"), -1);
}

TEST_F(MixedFile, MeshesFollowTheShapesOrder)
{
    GeometrySet result;
    ASSERT_EQ(result.Import(Path(), 0), 1);
    ASSERT_EQ(result.meshes.Count(), 3);
    // The IGES writer put the solid first, then the shell, then the face.
    EXPECT_EQ(result.meshes[0].VertexCount(), 8); // box corners, shared
    EXPECT_EQ(result.meshes[0].FaceCount(), 12);
    EXPECT_EQ(result.meshes[1].VertexCount(), 6); // two squares sharing a side
    EXPECT_EQ(result.meshes[2].VertexCount(), 4);
}

TEST(Error, SetErrorReplacesTheTextAndASuccessfulCallKeepsIt)
{
    QVLBrelix::SetError(CString(L"Ünïcode reason"));
    EXPECT_EQ(QVLBrelix::GetError(), CString(L"Ünïcode reason"));
    GeometrySet result;
    EXPECT_EQ(result.Import(PathOf(SampleFile("step/screw.step")), 2), 1);
    EXPECT_EQ(QVLBrelix::GetError(), CString(L"Ünïcode reason"));
}
} // namespace
