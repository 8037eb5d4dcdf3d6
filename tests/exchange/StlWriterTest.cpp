// STL writer: tessellation within the stated deflection, binary and ASCII output, and refusals.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <cstring>
#include <gtest/gtest.h>

#include "FixtureFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"

using namespace testsupport;

namespace
{
CString PathOf(const std::filesystem::path& file)
{
    return CString(framework::FromUtf8(file.u8string()));
}

Handle(TopTools_HSequenceOfShape) SequenceOf(std::initializer_list<TopoDS_Shape> shapes)
{
    Handle(TopTools_HSequenceOfShape) sequence = new TopTools_HSequenceOfShape();
    for (const TopoDS_Shape& shape : shapes)
        sequence->Append(shape);
    return sequence;
}

TEST(StlWriter, SphereTrianglesLieWithinTheDeflection)
{
    TempFolder folder;
    const double radius = 25.0;
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), radius).Shape();
    const auto file = folder.file("sphère 1.stl");
    ASSERT_EQ(QVLSTL2::Write(PathOf(file), SequenceOf({sphere}), 1), 1) << framework::ToUtf8(QVLSTL2::GetError());

    Handle(Poly_Triangulation) mesh = RWStl::ReadFile(file.string().c_str());
    ASSERT_FALSE(mesh.IsNull());
    ASSERT_GT(mesh->NbTriangles(), 100);
    // Binary: an 80-byte header, a count, and 50 bytes a triangle (the reader drops the
    // degenerate triangles at the poles).
    const std::string bytes = ReadFile(file);
    ASSERT_GE(bytes.size(), 84u);
    uint32_t written = 0;
    std::memcpy(&written, bytes.data() + 80, sizeof written);
    EXPECT_EQ(bytes.size(), 84u + 50u * written);
    EXPECT_GE(written, static_cast<uint32_t>(mesh->NbTriangles()));

    const double deflection = QVLSTL2::DeflectionFor(sphere);
    EXPECT_NEAR(deflection, QVLSTL2::kRelativeDeflection * 2 * radius * std::sqrt(3.0), 0.01 * deflection);
    for (int t = 1; t <= mesh->NbTriangles(); ++t)
    {
        int a, b, c;
        mesh->Triangle(t).Get(a, b, c);
        const gp_XYZ centre = (mesh->Node(a).XYZ() + mesh->Node(b).XYZ() + mesh->Node(c).XYZ()) / 3.0;
        const double gap = radius - centre.Subtracted(gp_XYZ(1, 2, 3)).Modulus();
        ASSERT_GE(gap, -1e-4);
        ASSERT_LE(gap, deflection + 1e-4) << "triangle " << t;
        // Facing outwards, as the solid's faces do.
        const gp_XYZ normal = (mesh->Node(b).XYZ() - mesh->Node(a).XYZ()).Crossed(mesh->Node(c).XYZ() - mesh->Node(a).XYZ());
        ASSERT_GT(normal.Dot(centre - gp_XYZ(1, 2, 3)), 0.0);
    }
}

TEST(StlWriter, WritesAsciiWhenAskedAndReplacesAnOldFile)
{
    TempFolder folder;
    const auto file = folder.file("box.stl");
    WriteFile(file, std::string(100000, '#'));
    ASSERT_EQ(QVLSTL2::Write(PathOf(file), SequenceOf({BRepPrimAPI_MakeBox(2, 3, 4).Shape()}), 0), 1);
    const std::string text = ReadFile(file);
    EXPECT_EQ(text.rfind("solid", 0), 0u);
    EXPECT_EQ(text.find('#'), std::string::npos);
    Handle(Poly_Triangulation) mesh = RWStl::ReadFile(file.string().c_str());
    ASSERT_FALSE(mesh.IsNull());
    EXPECT_EQ(mesh->NbTriangles(), 12);
    EXPECT_EQ(mesh->NbNodes(), 8);
}

struct RefusalCase
{
    const char* name;
    Handle(TopTools_HSequenceOfShape) (*shapes)();
    const char* file;
    const wchar_t* expected;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

const RefusalCase kRefusals[] = {
    {"NullSequence", [] { return Handle(TopTools_HSequenceOfShape)(); }, "out.stl", L"no surfaces"},
    {"EmptySequence", [] { return SequenceOf({}); }, "out.stl", L"no surfaces"},
    {"EdgeOnly", [] { return SequenceOf({BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Shape()}); },
     "out.stl", L"no surfaces"},
    {"MissingFolder", [] { return SequenceOf({BRepPrimAPI_MakeBox(1, 1, 1).Shape()}); }, "no such folder/out.stl",
     L"Unable to write file"},
};

class StlWriterRefusal : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(StlWriterRefusal, FailsWithAReasonAndWritesNothing)
{
    TempFolder folder;
    const auto file = folder.file(GetParam().file);
    EXPECT_EQ(QVLSTL2::Write(PathOf(file), GetParam().shapes(), 1), 0);
    EXPECT_NE(QVLSTL2::GetError().Find(GetParam().expected), -1) << framework::ToUtf8(QVLSTL2::GetError());
    EXPECT_FALSE(std::filesystem::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Inputs, StlWriterRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });
} // namespace
