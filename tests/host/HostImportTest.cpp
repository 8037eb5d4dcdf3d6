// The main road end to end: cadhost imports real sample files with every surface and mesh type, and
// the saved drawing holds exactly what each element read becomes.
#include <gtest/gtest.h>

#include "Cadhost.h"
#include "DxfCheck.h"
#include "ExpectedEntities.h"
#include "ExtentsCheck.h"
#include "testsupport/FixtureFiles.h"
#include "brelix/ImportVocabulary.h"
#include "testsupport/Environment.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
struct ImportCase
{
    std::string sample;   // under OpenCASCADE's data folder
    std::string surfaces; // --surfaces
    std::string meshType; // --mesh-type
};

void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.sample << " --surfaces " << c.surfaces << " --mesh-type " << c.meshType;
}

int SurfaceType(const std::string& surfaces)
{
    return surfaces == "curves" ? brelix::kSurfacesAsCurves : brelix::kSurfacesAsMeshes;
}

int MeshType(const std::string& meshType)
{
    for (const brelix::MeshTypeName& name : brelix::kMeshTypeNames)
        if (meshType == name.option)
            return name.type;
    return -1;
}

std::string CaseName(const testing::TestParamInfo<ImportCase>& info)
{
    std::string name = info.param.sample.substr(info.param.sample.find('/') + 1);
    name = name.substr(0, name.find('.')) + "_" + info.param.surfaces;
    if (info.param.surfaces == "mesh")
        name += "_" + info.param.meshType;
    return name;
}

std::vector<ImportCase> AllCases()
{
    std::vector<ImportCase> cases;
    for (const char* sample :
         {"iges/bearing.iges", "iges/hammer.iges", "step/screw.step", "step/linkrods.step"})
    {
        for (const char* meshType : {"polyface", "3dfaces", "lines", "points"})
            cases.push_back({sample, "mesh", meshType});
        cases.push_back({sample, "curves", "polyface"});
    }
    return cases;
}

// How the saved drawing is looked at: by ezdxf (load, audit, counts), or counted by the drawing's own
// reader where ezdxf checks the same kinds of entity in another case.
enum class Look
{
    Ezdxf,
    OwnReader
};

// Imports `input` with the options and checks status, report and drawing against what the shape
// library reads from the same file.
void ExpectFaithfulImport(const std::string& input, const std::string& surfaces, const std::string& meshType,
                          Look look)
{
    TempFolder work("tarvex host import");
    const std::string output = (work / "drawing.dxf").string();
    std::vector<std::string> arguments = {"import",     input,    "-o",          output,
                                          "--surfaces", surfaces, "--mesh-type", meshType};
    const ProcessResult run = RunCadhost(arguments, work / "settings");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;

    testsupport::GeometrySet geometry;
    ASSERT_TRUE(geometry.Read(input, SurfaceType(surfaces)));
    ASSERT_GT(geometry.ElementCount(), 0);
    EXPECT_EQ(ImportedCount(run.out), geometry.ElementCount()) << run.out;

    const DxfReport dxf = look == Look::Ezdxf ? CheckDxf(output) : CountDxf(output);
    ASSERT_TRUE(dxf.loaded) << dxf.loadError;
    EXPECT_EQ(dxf.auditErrors, 0) << (dxf.errorMessages.empty() ? "" : dxf.errorMessages.front());
    const EntityCounts expected = ExpectedEntities(geometry, MeshType(meshType));
    EXPECT_EQ(dxf.counts, expected) << "written: " << Describe(dxf.counts)
                                    << "\nexpected: " << Describe(expected);
}
} // namespace

class SampleImport : public testing::TestWithParam<ImportCase>
{
};

// ezdxf audits each sample's drawing once per surface type (meshes as polyface meshes, and edge
// curves); the other mesh types, whose entities ezdxf checks in the large-mesh and DXF suites, are
// counted with the drawing's own reader.
TEST_P(SampleImport, DrawingHoldsWhatEachElementBecomes)
{
    const ImportCase& c = GetParam();
    const Look look = c.surfaces == "curves" || c.meshType == "polyface" ? Look::Ezdxf : Look::OwnReader;
    ExpectFaithfulImport(SampleFile(c.sample).string(), c.surfaces, c.meshType, look);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleImport, testing::ValuesIn(AllCases()), CaseName);

// A mesh beyond the polyface limit counts once in the report but is written as one 3D face per
// face; the warning is shown only when asked for.
TEST(MeshBeyondPolyfaceLimit, CountsOnceAndBecomesFaces)
{
    TempFolder fixtures("tarvex large mesh");
    const std::string input = (fixtures / "bellows.igs").string();
    WriteBellowsFile(input, 12);
    testsupport::GeometrySet geometry;
    ASSERT_TRUE(geometry.Read(input, 0));
    ASSERT_EQ(geometry.meshes.Count(), 1);
    const ON_Mesh& mesh = geometry.meshes[0];
    ASSERT_GT(mesh.FaceCount(), 32767) << "the fixture does not exceed the polyface limit";

    for (const char* warning : {"on", "off"})
    {
        SCOPED_TRACE(warning);
        TempFolder work("tarvex large mesh out");
        const std::string output = (work / "bellows.dxf").string();
        const ProcessResult run = RunCadhost({"import", input, "-o", output, "--surfaces", "mesh",
                                              "--mesh-type", "polyface", "--warning", warning},
                                             work / "settings");
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
        EXPECT_EQ(ImportedCount(run.out), 1);
        const std::string message = "The mesh contains " + std::to_string(mesh.VertexCount()) +
                                    " vertices and " + std::to_string(mesh.FaceCount()) + " faces.";
        EXPECT_EQ(run.out.find(message) != std::string::npos, std::string(warning) == "on") << run.out;

        // Both runs write the same drawing: ezdxf audits the first, the drawing's own reader counts
        // the second.
        const DxfReport dxf = std::string(warning) == "on" ? CheckDxf(output) : CountDxf(output);
        ASSERT_TRUE(dxf.loaded) << dxf.loadError;
        EXPECT_EQ(dxf.auditErrors, 0);
        EXPECT_EQ(dxf.counts, (EntityCounts{{"3DFACE", mesh.FaceCount()}}));
    }
}

// Polyface meshes keep every face of their mesh.
TEST(PolyfaceMeshes, KeepEveryFace)
{
    TempFolder work("tarvex polyface");
    const std::string input = SampleFile("step/screw.step").string();
    const std::string output = (work / "screw.dxf").string();
    const ProcessResult run = RunCadhost(
        {"import", input, "-o", output, "--surfaces", "mesh", "--mesh-type", "polyface"}, work / "settings");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    testsupport::GeometrySet geometry;
    ASSERT_TRUE(geometry.Read(input, 0));
    long faces = 0;
    for (int i = 0; i < geometry.meshes.Count(); ++i)
        faces += geometry.meshes[i].FaceCount();
    EXPECT_EQ(CheckDxf(output).polyfaceFaces, faces);
}

// Readers that honour $EXTMIN/$EXTMAX and the active viewport open an imported part whole and
// in the middle of the screen: the extents hold every entity ezdxf draws, the view is centred.
TEST(ImportedDrawings, OpenShowingTheWholePart)
{
    const std::vector<std::vector<std::string>> imports = {
        {"step/screw.step", "--surfaces", "curves"},
        {"iges/hammer.iges", "--surfaces", "curves"},
        {"step/linkrods.step", "--surfaces", "mesh", "--mesh-type", "polyface"}};
    for (const auto& import : imports)
    {
        SCOPED_TRACE(import.front());
        testsupport::TempFolder work("tarvex extents");
        const std::string output = (work / "part.dxf").string();
        std::vector<std::string> arguments = {"import", SampleFile(import.front()).string(), "-o", output};
        arguments.insert(arguments.end(), import.begin() + 1, import.end());
        const ProcessResult run = RunCadhost(arguments, work / "settings");
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;

        const dxftest::ExtentsCheck check = dxftest::CheckExtents(output);
        ASSERT_TRUE(check.read) << check.output;
        ASSERT_TRUE(check.hasBox) << check.output;
        EXPECT_EQ(check.outside, 0) << check.output;
        const double width = check.extmax[0] - check.extmin[0];
        const double height = check.extmax[1] - check.extmin[1];
        const double tolerance = 1e-12 * std::max(width, height);
        EXPECT_NEAR(check.viewX, (check.extmin[0] + check.extmax[0]) / 2.0, tolerance);
        EXPECT_NEAR(check.viewY, (check.extmin[1] + check.extmax[1]) / 2.0, tolerance);
        EXPECT_GE(check.viewHeight, height);
        EXPECT_GE(check.viewHeight * check.aspectRatio, width);
    }
}
} // namespace tarvex_test
