// STL reader: ASCII and binary files into openNURBS meshes, one per solid, corners shared.
#include <BRepPrimAPI_MakeBox.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

#include "testsupport/FixtureFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"
#include "exchange/QVLSTL.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"
#include "testsupport/ParamName.h"

using namespace testsupport;

namespace
{
// Goes through the path's UTF-8 form and framework::FromUtf8, so a name with a non-ASCII letter,
// such as the one in ReadsWhatTheWriterWrote, reaches the reader as decoded text rather than in
// the narrow locale encoding.
CString PathOf(const std::filesystem::path& file)
{
    return CString(framework::FromUtf8(file.u8string()));
}

// No two vertices at one position, and every face indexes the vertex list.
void ExpectSharedCorners(const ON_Mesh& mesh)
{
    // Float tuples compare exactly, so vertices equal in all three coordinates fall into one
    // entry; a set smaller than the vertex count means a corner was stored twice.
    std::set<std::tuple<float, float, float>> positions;
    for (int i = 0; i < mesh.VertexCount(); ++i)
        positions.emplace(mesh.m_V[i].x, mesh.m_V[i].y, mesh.m_V[i].z);
    EXPECT_EQ(static_cast<int>(positions.size()), mesh.VertexCount());
    // All four indices are checked because a triangle keeps its third index again in vi[3], as
    // ReadAsOpenCascadeReadsThem expects.
    for (int f = 0; f < mesh.FaceCount(); ++f)
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(mesh.m_F[f].vi[k] >= 0 && mesh.m_F[f].vi[k] < mesh.VertexCount());
}

// Normals are written as zero and only x is shifted: with offset 5 the solid spans x 5 to 6, which
// the bounding-box checks rely on. std::to_string prints six decimals ("1.000000"), the text the
// ReplaceAll cases look for.
std::string AsciiTetrahedron(const std::string& name, double offset)
{
    const double p[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Four triangles over four corners, so a reader that shares corners gives 4 vertices, not 12.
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

std::string TwoAsciiSolids()
{
    return AsciiTetrahedron("first", 0.0) + AsciiTetrahedron("second", 5.0);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement containing `from` ("\n" to
    // "\r\n") is not replaced again; it also means "\n " to "\n" strips only one leading space per
    // line.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void PutUint32(std::string& bytes, std::uint32_t value)
{
    // Least significant byte first, the byte order of binary STL, whatever the host's order.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xffu);
}

void PutFloat(std::string& bytes, float value)
{
    std::uint32_t bits = 0;
    // Copies the float's bit pattern so it goes out through the same little-endian path.
    std::memcpy(&bits, &value, sizeof bits);
    PutUint32(bytes, bits);
}

// One part of a binary STL file: `header` padded to 80 bytes, the count, and `count` copies of
// the triangle (0,0,0) (2,0,0) (0,2,0) shifted by their number along z, with a zero normal.
std::string BinaryPart(const std::string& header, std::uint32_t count)
{
    std::string bytes = header;
    // Pads to the 80-byte header; a longer header would be cut. A part is 80 + 4 + 50 × count
    // bytes, 234 for three triangles.
    bytes.resize(80, ' ');
    PutUint32(bytes, count);
    for (std::uint32_t t = 0; t < count; ++t)
    {
        const float corners[4][3] = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}}; // normal first
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c)
                PutFloat(bytes, k > 0 && c == 2 ? static_cast<float>(t) : corners[k][c]);
        // The 2-byte attribute field that closes each 50-byte triangle.
        bytes += std::string(2, '\0');
    }
    return bytes;
}

TEST(StlMeshReader, GivesOneMeshPerAsciiSolid)
{
    TempFolder folder;
    const auto file = folder.file("two solids.stl");
    WriteFile(file, AsciiTetrahedron("first", 0.0) + AsciiTetrahedron("second", 5.0));
    ON_ClassArray<ON_Mesh> meshes;
    // The reader appends, so this empty mesh stays at index 0 and the two solids land at 1 and 2.
    meshes.AppendNew(); // what was there stays
    ASSERT_EQ(QVLSTL::STLToMesh(PathOf(file), meshes), 1) << framework::ToUtf8(QVLSTL::GetError());
    ASSERT_EQ(meshes.Count(), 3);
    for (int i = 1; i <= 2; ++i)
    {
        EXPECT_EQ(meshes[i].VertexCount(), 4);
        EXPECT_EQ(meshes[i].FaceCount(), 4);
        ExpectSharedCorners(meshes[i]);
    }
    // The second tetrahedron was shifted by 5 along x.
    EXPECT_FLOAT_EQ(meshes[2].BoundingBox().m_min.x, 5.0f);
}

TEST(StlMeshReader, ReadsWhatTheWriterWrote)
{
    TempFolder folder;
    const auto file = folder.file("bôx.stl");
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    // Corner (-1,-2,-3) plus sizes 2, 4, 6 gives the far corner (1,2,3); a box has 8 corners and
    // 12 triangles, two per side.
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

// Lets gtest print the case by its file name instead of raw bytes.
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

// The same vertices, in the same order, and the same triangles as OpenCASCADE's STL reader gives.
TEST_P(SampleStlFiles, ReadAsOpenCascadeReadsThem)
{
    const std::filesystem::path file = SampleFile(GetParam().file);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLSTL::STLToMesh(PathOf(file), meshes), 1) << framework::ToUtf8(QVLSTL::GetError());
    ASSERT_EQ(meshes.Count(), 1);
    const ON_Mesh& mesh = meshes[0];
    // OpenCASCADE numbers nodes and triangles from 1, hence the v + 1, f + 1 and a - 1 below.
    const Handle(Poly_Triangulation) theirs = RWStl::ReadFile(file.string().c_str());
    ASSERT_FALSE(theirs.IsNull());
    ASSERT_EQ(mesh.VertexCount(), theirs->NbNodes());
    ASSERT_EQ(mesh.FaceCount(), theirs->NbTriangles());
    for (int v = 0; v < mesh.VertexCount(); ++v)
    {
        const gp_Pnt node = theirs->Node(v + 1);
        // Both sides are cast to float, so the comparison is exact.
        ASSERT_EQ(mesh.m_V[v], ON_3fPoint(static_cast<float>(node.X()), static_cast<float>(node.Y()),
                                          static_cast<float>(node.Z())))
            << "vertex " << v;
    }
    for (int f = 0; f < mesh.FaceCount(); ++f)
    {
        int a, b, c;
        theirs->Triangle(f + 1).Get(a, b, c);
        const ON_MeshFace& face = mesh.m_F[f];
        ASSERT_TRUE(face.vi[0] == a - 1 && face.vi[1] == b - 1 && face.vi[2] == c - 1 && face.vi[3] == c - 1)
            << "face " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Occt, SampleStlFiles,
                         testing::Values(SampleStl{"stl/shape.stl", 249, 494},         // ASCII
                                         SampleStl{"stl/sh1.stl", 1643, 3290},         // ASCII
                                         SampleStl{"stl/TR12J_OCC.stl", 13441, 26966}, // binary
                                         SampleStl{"stl/head.stl", 64215, 117694}),    // binary
                         [](const testing::TestParamInfo<SampleStl>& info)
                         { return testsupport::ParamName(info.param.file); });

struct OddStl
{
    const char* name;
    std::string (*bytes)();
    // The vertex and triangle counts below hold for every mesh, not for their total.
    int meshes; // each of them with:
    int vertices;
    int triangles;
};

void PrintTo(const OddStl& c, std::ostream* out)
{
    *out << c.name;
}

// In the binary case each part's three triangles share no corner, so 9 vertices and 3 triangles
// per mesh; the 83 trailing bytes are expected to give no third mesh, and the header carries a
// non-ASCII byte. NumbersWrittenOtherwise leaves "5.000000" and "6.000000" alone, since only exact
// matches are replaced.
const OddStl kOddStl[] = {
    {"WindowsLineEnds", [] { return ReplaceAll(TwoAsciiSolids(), "\n", "\r\n"); }, 2, 4, 4},
    {"TabsAndNoIndentation",
     [] { return ReplaceAll(ReplaceAll(TwoAsciiSolids(), "   vertex", "\tvertex"), "\n ", "\n"); }, 2, 4, 4},
    {"NoLineEndAtTheEnd", [] { return TwoAsciiSolids().substr(0, TwoAsciiSolids().size() - 1); }, 2, 4, 4},
    {"NumbersWrittenOtherwise",
     [] { return ReplaceAll(ReplaceAll(TwoAsciiSolids(), "1.000000", "+1e0"), "0.000000", "0."); }, 2, 4, 4},
    {"BinaryPartsOneAfterAnother",
     [] { return BinaryPart("first \xb5", 3) + BinaryPart("second", 3) + std::string(83, '\x7f'); }, 2, 9, 3},
};

class OddStlFiles : public testing::TestWithParam<OddStl>
{
};

TEST_P(OddStlFiles, ReadLikeTheirPlainForm)
{
    TempFolder folder;
    const auto file = folder.file("odd.stl");
    WriteFile(file, GetParam().bytes());
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLSTL::STLToMesh(PathOf(file), meshes), 1) << framework::ToUtf8(QVLSTL::GetError());
    ASSERT_EQ(meshes.Count(), GetParam().meshes);
    for (int i = 0; i < meshes.Count(); ++i)
    {
        EXPECT_EQ(meshes[i].VertexCount(), GetParam().vertices);
        EXPECT_EQ(meshes[i].TriangleCount(), GetParam().triangles);
        ExpectSharedCorners(meshes[i]);
    }
    // Only the ASCII tetrahedra have 4 vertices per mesh; the binary case, with 9, skips this
    // check.
    if (GetParam().meshes == 2 && GetParam().vertices == 4) // the two tetrahedra, the second one shifted
    {
        EXPECT_FLOAT_EQ(meshes[1].BoundingBox().m_min.x, 5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OddStlFiles, testing::ValuesIn(kOddStl),
                         [](const testing::TestParamInfo<OddStl>& info) { return info.param.name; });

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
    // Half of a binary sample: the count in its header promises more triangles than the bytes
    // left.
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
         // The first "vertex 1" is the line "vertex 1.000000 0.000000 0.000000"; its last 8
         // characters, "0.000000", become "zero".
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
         // Past the first endfacet, the cut keeps only "ou" of "outer", with no line end after it.
         return text.substr(0, text.find("outer", text.find("endfacet")) + 2);
     },
     L"not a valid STL"},
    {"ShortGarbage", [] { return std::string("\x01\x02\x03 not a mesh"); }, L"not a valid STL"},
    {"NoTriangles", [] { return "solid " + std::string(300, 'n') + "\nendsolid\n"; }, L"No triangles"},
    {"AsciiWithoutEndsolid",
     []
     {
         const std::string text = AsciiTetrahedron("open", 0.0);
         // Keeps everything up to the closing keyword, so the solid is never closed.
         return text.substr(0, text.rfind("endsolid"));
     },
     L"not a valid STL"},
    {"AsciiFacetWithFourCorners",
     [] { return ReplaceAll(AsciiTetrahedron("quad", 0.0), "  endloop", "   vertex 1 1 1\n  endloop"); },
     L"not a valid STL"},
    {"AsciiTextAfterTheLastSolid", [] { return TwoAsciiSolids() + "and some words\n"; }, L"not a valid STL"},
    {"TextThatIsNoStl",
     [] { return std::string("Dear reader,\nthis is a letter.\n") + std::string(200, '.'); },
     L"not a valid STL"},
    {"BinaryCutInItsSecondPart",
     []
     {
         // Drops the last 20 bytes, leaving the second part's third triangle 30 bytes of its 50.
         const std::string bytes = BinaryPart("first", 3) + BinaryPart("second", 3);
         return bytes.substr(0, bytes.size() - 20);
     },
     L"not a valid STL"},
    {"BinaryShorterThanItsHeader", [] { return std::string(60, '\xee'); }, L"not a valid STL"},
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
    // A failed read must leave this one mesh alone, which the count check after the call verifies.
    meshes.AppendNew();
    EXPECT_EQ(QVLSTL::STLToMesh(PathOf(file), meshes), 0);
    // Each case names a fragment of the error text, not the whole message.
    EXPECT_NE(QVLSTL::GetError().Find(GetParam().expected), -1) << framework::ToUtf8(QVLSTL::GetError());
    EXPECT_EQ(meshes.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadStlFiles, testing::ValuesIn(kBadStl),
                         [](const testing::TestParamInfo<BadStl>& info) { return info.param.name; });

TEST(StlMeshReader, MissingFileFails)
{
    TempFolder folder;
    ON_ClassArray<ON_Mesh> meshes;
    // The folder exists but the file was never written.
    EXPECT_EQ(QVLSTL::STLToMesh(PathOf(folder.file("absent.stl")), meshes), 0);
    EXPECT_NE(QVLSTL::GetError().Find(L"does not exist"), -1);
}
} // namespace
