// STL reader: ASCII and binary files into openNURBS meshes, one per solid, corners shared.
#include <BRepPrimAPI_MakeBox.hxx>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

#include "FixtureFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"
#include "exchange/QVLSTL.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"
#include "testsupport/ParamName.h"

using namespace testsupport;

namespace
{
CString PathOf(const std::filesystem::path& file)
{
    return CString(framework::FromUtf8(file.u8string()));
}

// No two vertices at one position, and every face indexes the vertex list.
void ExpectSharedCorners(const ON_Mesh& mesh)
{
    std::set<std::tuple<float, float, float>> positions;
    for (int i = 0; i < mesh.VertexCount(); ++i)
        positions.emplace(mesh.m_V[i].x, mesh.m_V[i].y, mesh.m_V[i].z);
    EXPECT_EQ(static_cast<int>(positions.size()), mesh.VertexCount());
    for (int f = 0; f < mesh.FaceCount(); ++f)
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(mesh.m_F[f].vi[k] >= 0 && mesh.m_F[f].vi[k] < mesh.VertexCount());
}

std::string AsciiTetrahedron(const std::string& name, double offset)
{
    const double p[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    std::string text = "solid " + name + "\n";
    for (const auto& f : faces)
    {
        text += " facet normal 0 0 0\n  outer loop\n";
        for (int k : f)
            text += "   vertex " + std::to_string(p[k][0] + offset) + " " + std::to_string(p[k][1]) + " " +
                    std::to_string(p[k][2]) + "\n";
        text += "  endloop\n endfacet\n";
    }
    return text + "endsolid " + name + "\n";
}

TEST(StlMeshReader, GivesOneMeshPerAsciiSolid)
{
    TempFolder folder;
    const auto file = folder.file("two solids.stl");
    WriteFile(file, AsciiTetrahedron("first", 0.0) + AsciiTetrahedron("second", 5.0));
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew(); // what was there stays
    ASSERT_EQ(QVLSTL::STLToMesh(PathOf(file), meshes), 1) << framework::ToUtf8(QVLSTL::GetError());
    ASSERT_EQ(meshes.Count(), 3);
    for (int i = 1; i <= 2; ++i)
    {
        EXPECT_EQ(meshes[i].VertexCount(), 4);
        EXPECT_EQ(meshes[i].FaceCount(), 4);
        ExpectSharedCorners(meshes[i]);
    }
    EXPECT_FLOAT_EQ(meshes[2].BoundingBox().m_min.x, 5.0f);
}

TEST(StlMeshReader, ReadsWhatTheWriterWrote)
{
    TempFolder folder;
    const auto file = folder.file("bôx.stl");
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    shapes->Append(BRepPrimAPI_MakeBox(gp_Pnt(-1, -2, -3), 2, 4, 6).Shape());
    ASSERT_EQ(QVLSTL2::Write(PathOf(file), shapes, 1), 1);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLSTL::STLToMesh(PathOf(file), meshes), 1);
    ASSERT_EQ(meshes.Count(), 1);
    EXPECT_EQ(meshes[0].VertexCount(), 8);
    EXPECT_EQ(meshes[0].TriangleCount(), 12);
    ExpectSharedCorners(meshes[0]);
    const ON_BoundingBox box = meshes[0].BoundingBox();
    EXPECT_EQ(box.m_min, ON_3dPoint(-1, -2, -3));
    EXPECT_EQ(box.m_max, ON_3dPoint(1, 2, 3));
}

struct SampleStl
{
    const char* file;
    int vertices;
    int triangles;
};

void PrintTo(const SampleStl& c, std::ostream* out)
{
    *out << c.file;
}

class SampleStlFiles : public testing::TestWithParam<SampleStl>
{
};

TEST_P(SampleStlFiles, ReadIntoOneMesh)
{
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLSTL::STLToMesh(PathOf(SampleFile(GetParam().file)), meshes), 1)
        << framework::ToUtf8(QVLSTL::GetError());
    ASSERT_EQ(meshes.Count(), 1);
    EXPECT_EQ(meshes[0].VertexCount(), GetParam().vertices);
    EXPECT_EQ(meshes[0].TriangleCount(), GetParam().triangles);
    ExpectSharedCorners(meshes[0]);
}

INSTANTIATE_TEST_SUITE_P(Occt, SampleStlFiles,
                         testing::Values(SampleStl{"stl/shape.stl", 249, 494},         // ASCII
                                         SampleStl{"stl/sh1.stl", 1643, 3290},         // ASCII
                                         SampleStl{"stl/TR12J_OCC.stl", 13441, 26966}, // binary
                                         SampleStl{"stl/head.stl", 64215, 117694}),    // binary
                         [](const testing::TestParamInfo<SampleStl>& info)
                         { return testsupport::ParamName(info.param.file); });

struct BadStl
{
    const char* name;
    std::string (*bytes)();
    const wchar_t* expected;
};

void PrintTo(const BadStl& c, std::ostream* out)
{
    *out << c.name;
}

std::string FirstHalfOfBinary()
{
    const std::string all = ReadFile(SampleFile("stl/TR12J_OCC.stl"));
    return all.substr(0, all.size() / 2);
}

const BadStl kBadStl[] = {
    {"Empty", [] { return std::string(); }, L"empty"},
    {"TruncatedBinary", FirstHalfOfBinary, L"not a valid STL"},
    {"BrokenAscii",
     []
     {
         std::string text = AsciiTetrahedron("broken", 0.0);
         const size_t lineEnd = text.find('\n', text.find("vertex 1"));
         text.replace(lineEnd - 8, 8, "zero");
         return text;
     },
     L"not a valid STL"},
    {"CutAscii", [] { return AsciiTetrahedron("cut", 0.0).substr(0, 300); }, L"not a valid STL"},
    // Regression: a last line cut inside a keyword and without its line end was read past its end.
    {"AsciiCutInAKeywordWithoutLineEnd",
     []
     {
         const std::string text = AsciiTetrahedron("cut", 0.0);
         return text.substr(0, text.find("outer", text.find("endfacet")) + 2);
     },
     L"not a valid STL"},
    {"ShortGarbage", [] { return std::string("\x01\x02\x03 not a mesh"); }, L"not a valid STL"},
    {"NoTriangles", [] { return "solid " + std::string(300, 'n') + "\nendsolid\n"; }, L"No triangles"},
    // Regression: a binary count far beyond the file made the reader ask for gigabytes.
    {"BinaryTriangleCountBeyondTheFile",
     [] { return std::string(80, '\xff') + "\xff\xff\xff\x7f" + std::string(200, '\xff'); },
     L"not a valid STL"},
};

class BadStlFiles : public testing::TestWithParam<BadStl>
{
};

TEST_P(BadStlFiles, FailWithAReasonAndLeaveTheMeshesAlone)
{
    TempFolder folder;
    const auto file = folder.file("bad.stl");
    WriteFile(file, GetParam().bytes());
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    EXPECT_EQ(QVLSTL::STLToMesh(PathOf(file), meshes), 0);
    EXPECT_NE(QVLSTL::GetError().Find(GetParam().expected), -1) << framework::ToUtf8(QVLSTL::GetError());
    EXPECT_EQ(meshes.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadStlFiles, testing::ValuesIn(kBadStl),
                         [](const testing::TestParamInfo<BadStl>& info) { return info.param.name; });

TEST(StlMeshReader, MissingFileFails)
{
    TempFolder folder;
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(QVLSTL::STLToMesh(PathOf(folder.file("absent.stl")), meshes), 0);
    EXPECT_NE(QVLSTL::GetError().Find(L"does not exist"), -1);
}
} // namespace
