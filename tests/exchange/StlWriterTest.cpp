// STL writer: tessellation within the stated deflection, binary and ASCII output, and refusals.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <IGESControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "MeshDeflection.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"
#include "exchange/QVLIGES2.h"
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
    ASSERT_EQ(QVLSTL2::Write(PathOf(file), SequenceOf({sphere}), 1), 1)
        << framework::ToUtf8(QVLSTL2::GetError());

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

    const double deflection = exchange::DeflectionFor(sphere);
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
        const gp_XYZ normal =
            (mesh->Node(b).XYZ() - mesh->Node(a).XYZ()).Crossed(mesh->Node(c).XYZ() - mesh->Node(a).XYZ());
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
    {"EdgeOnly",
     [] { return SequenceOf({BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Shape()}); },
     "out.stl", L"no surfaces"},
    {"MissingFolder", [] { return SequenceOf({BRepPrimAPI_MakeBox(1, 1, 1).Shape()}); },
     "no such folder/out.stl", L"Unable to write file"},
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

// Regression: a file the disk cut short was reported as written (OpenCASCADE's writer does not
// look at how closing the file went, and a small file goes to the disk only then). A limit on the
// file's size stands in for a full disk.
TEST(StlWriter, AFileCutShortFailsTheWrite)
{
    for (const int binary : {1, 0})
    {
        TempFolder folder;
        const auto file = folder.file("cut.stl");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Meshed here first, so that the limit meets the STL file alone and no worker process.
            const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
            BRepMesh_IncrementalMesh(box, 0.1);
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{300, 300};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const int written = QVLSTL2::Write(PathOf(file), SequenceOf({box}), binary);
            const std::string error = framework::ToUtf8(QVLSTL2::GetError());
            std::fprintf(stderr, "written %d: %s\n", written, error.c_str());
            ::_exit(written == 0 && error.find("Unable to write file") != std::string::npos ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "binary " << binary;
        if (std::filesystem::exists(file))
        {
            EXPECT_LE(std::filesystem::file_size(file), 300u);
        }
    }
}
} // namespace

namespace
{
uint32_t StlTriangleCount(const std::filesystem::path& file)
{
    const std::string bytes = ReadFile(file);
    uint32_t count = 0;
    if (bytes.size() >= 84)
        std::memcpy(&count, bytes.data() + 80, sizeof count);
    return count;
}

// OpenCASCADE alone meshing the whole file at the deflection of its bounding box.
int TrianglesOfTheWholeFile(const std::string& sample)
{
    IGESControl_Reader reader;
    reader.ReadFile(SampleFile(sample).string().c_str());
    reader.TransferRoots();
    const TopoDS_Shape whole = reader.OneShape();
    BRepMesh_IncrementalMesh(whole, exchange::DeflectionFor(whole), Standard_False,
                             QVLSTL2::kAngularDeflection);
    int count = 0;
    for (TopExp_Explorer it(whole, TopAbs_FACE); it.More(); it.Next())
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& mesh =
            BRep_Tool::Triangulation(TopoDS::Face(it.Current()), location);
        if (!mesh.IsNull())
            count += mesh->NbTriangles();
    }
    return count;
}

// bearing.iges is 213 loose faces. Written one at a time, as the mesh route does, each face is
// meshed at the deflection of the whole model, not of its own small box: together they make the
// mesh of the whole file, not ten times as many triangles.
TEST(StlWriter, FacesOfAReadModelMeshAtTheModelsDeflection)
{
    TempFolder folder;
    Handle(TopTools_HSequenceOfShape) faces = new TopTools_HSequenceOfShape();
    ASSERT_EQ(QVLIGES2::Read(PathOf(SampleFile("iges/bearing.iges")), faces, 1), 1);
    ASSERT_EQ(faces->Length(), 213);
    uint32_t total = 0;
    for (int i = 1; i <= faces->Length(); ++i)
    {
        const auto file = folder.file("face.stl");
        ASSERT_EQ(QVLSTL2::Write(PathOf(file), SequenceOf({faces->Value(i)}), 1), 1)
            << i << ": " << framework::ToUtf8(QVLSTL2::GetError());
        total += StlTriangleCount(file);
    }
    EXPECT_EQ(total, static_cast<uint32_t>(TrianglesOfTheWholeFile("iges/bearing.iges")));
}

// Shapes of no read: a small box beside a large one meshes at the deflection of the two together,
// and a shape written again keeps the triangles it has.
TEST(StlWriter, ShapesOfNoReadMeshAtTheDeflectionOfTheirCall)
{
    TempFolder folder;
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 1.0).Shape();
    const TopoDS_Shape far = BRepPrimAPI_MakeBox(gp_Pnt(1000, 1000, 1000), 1, 1, 1).Shape();
    const auto alone = folder.file("alone.stl");
    const auto together = folder.file("together.stl");
    ASSERT_EQ(QVLSTL2::Write(PathOf(together), SequenceOf({sphere, far}), 1), 1);
    const TopoDS_Shape sphere2 = BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 1.0).Shape();
    ASSERT_EQ(QVLSTL2::Write(PathOf(alone), SequenceOf({sphere2}), 1), 1);
    // The coarse deflection of the large box: far fewer triangles on the sphere than alone.
    EXPECT_LT(StlTriangleCount(together), StlTriangleCount(alone) / 4);
    const uint32_t before = StlTriangleCount(alone);
    ASSERT_EQ(QVLSTL2::Write(PathOf(alone), SequenceOf({sphere2}), 1), 1);
    EXPECT_EQ(StlTriangleCount(alone), before);
}
} // namespace
