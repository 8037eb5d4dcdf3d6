// The import options as the host uses them: remembered between runs, answered from the command
// line, told in one line with where each came from, and stored values that the dialog cannot show
// reported with the settings file that holds them.
#include <gtest/gtest.h>

#include "Cadhost.h"
#include "DxfCheck.h"
#include "ExpectedEntities.h"
#include "FixtureShapes.h"
#include "brelix/ImportVocabulary.h"
#include "testsupport/Files.h"
#include "testsupport/GeometrySet.h"
#include "testsupport/TempFolder.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
const std::string kSettingsFile =
    "quorvel-registry/HKEY_CURRENT_USER/software.quorvel.tarvex for intellicad.ini";

std::string OptionsLine(const std::string& out)
{
    const size_t start = out.find("Import options: ");
    return start == std::string::npos ? "" : out.substr(start, out.find('\n', start) - start);
}

class ImportOptions : public testing::Test
{
protected:
    void SetUp() override { WriteBoxFile(m_input); }

    ProcessResult Import(const std::vector<std::string>& options, const std::string& output)
    {
        std::vector<std::string> arguments = {"import", m_input, "-o", (m_work / output).string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunCadhost(arguments, m_work / "settings");
    }

    EntityCounts Expected(int surfaceType, int meshType)
    {
        GeometrySet geometry;
        EXPECT_TRUE(geometry.Read(m_input, surfaceType));
        return ExpectedEntities(geometry, meshType);
    }

    TempFolder m_work{"tarvex options"};
    std::string m_input = (m_work / "box.step").string();
};

// Regression: after a curves run, --mesh-type alone was stored but the import still gave curves.
TEST_F(ImportOptions, RememberedAndAMeshTypeAloneChoosesMeshes)
{
    struct Step
    {
        std::vector<std::string> options;
        std::string line;
        int surfaceType;
        int meshType;
    };
    const std::vector<Step> steps = {
        {{},
         "Import options: --surfaces mesh (default), --mesh-type polyface (default), --warning on (default)",
         brelix::kSurfacesAsMeshes,
         brelix::kPolyfaceMesh},
        {{"--surfaces", "curves"},
         "Import options: --surfaces curves (command line)",
         brelix::kSurfacesAsCurves,
         0},
        {{}, "Import options: --surfaces curves (stored)", brelix::kSurfacesAsCurves, 0},
        {{"--mesh-type", "3dfaces"},
         "Import options: --surfaces mesh (implied by --mesh-type), --mesh-type 3dfaces (command line)",
         brelix::kSurfacesAsMeshes,
         brelix::k3DFaces},
        {{"--surfaces", "curves"},
         "Import options: --surfaces curves (command line)",
         brelix::kSurfacesAsCurves,
         0},
        {{"--warning", "off"},
         "Import options: --surfaces mesh (implied by --warning), --mesh-type 3dfaces (stored), --warning "
         "off "
         "(command line)",
         brelix::kSurfacesAsMeshes,
         brelix::k3DFaces},
    };
    int run = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.line);
        const std::string output = "run" + std::to_string(++run) + ".dxf";
        const ProcessResult result = Import(step.options, output);
        ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
        EXPECT_EQ(OptionsLine(result.out), step.line) << result.out;
        EXPECT_EQ(CheckDxf((m_work / output).string()).counts, Expected(step.surfaceType, step.meshType));
    }
}

// Regression: a stored mesh type outside the list dropped every mesh without a word, and was stored
// again; --surfaces mesh did not help.
TEST_F(ImportOptions, StoredValuesOutsideTheListAreReportedAndReplacedByTheDefaults)
{
    const std::string settings = (m_work / "settings" / kSettingsFile).string();
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    WriteFile(settings, "[Values]\nSurface Type = 5\nMesh Type = 7\nWarning = 0\n");

    const ProcessResult result = Import({"--surfaces", "mesh"}, "out.dxf");
    ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
    EXPECT_NE(result.err.find("the stored surface type 5 (in " + settings + ")"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("the stored mesh type 7 (in " + settings + ")"), std::string::npos)
        << result.err;
    EXPECT_EQ(OptionsLine(result.out), "Import options: --surfaces mesh (command line), --mesh-type polyface "
                                       "(default, in place of the stored 7), --warning off (stored)");
    EXPECT_EQ(CheckDxf((m_work / "out.dxf").string()).counts,
              Expected(brelix::kSurfacesAsMeshes, brelix::kPolyfaceMesh));
    const std::string stored = ReadFile(settings);
    EXPECT_NE(stored.find("Mesh Type = 0"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Surface Type = 0"), std::string::npos) << stored;
}

// Regression: settings that could not be read or written were ignored without a word.
TEST_F(ImportOptions, UnusableSettingsAreWarnedAbout)
{
    // A folder where the settings file should be cannot be read (it is moved aside on the next write).
    const std::filesystem::path settings = m_work / "settings" / kSettingsFile;
    std::filesystem::create_directories(settings);
    ProcessResult result = Import({}, "unreadable.dxf");
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("the stored import options cannot be read (" + settings.string()),
              std::string::npos)
        << result.err;

    // A settings folder beneath a file cannot be made.
    WriteFile(m_work / "a file", "");
    result = RunProcess({CadhostPath(), "import", m_input, "-o", (m_work / "unwritable.dxf").string()},
                        {{"XDG_CONFIG_HOME", (m_work / "a file" / "settings").string()}});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("the import options chosen will not be remembered"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("a file is not a folder"), std::string::npos) << result.err;
}
} // namespace
} // namespace tarvex_test
