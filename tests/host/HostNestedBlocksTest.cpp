// Drawings whose blocks nest tens of thousands deep, or insert the next block many times over at
// each level: a part is imported into them and they are saved whole, with their nesting and the
// box around what they show, as ezdxf reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Cadhost.h"
#include "Ezdxf.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/TempFolder.h"

namespace tarvex_test
{
namespace
{
namespace fs = std::filesystem;

struct Nesting
{
    const char* name;
    int levels;
    // References to the next block in each block: 2 doubles what a reference stands for at each
    // level.
    int copies;
    bool innermostFirst;
};

// An R12 drawing (as old files and small generators write them): block i holds a line from (0,0)
// to (1,1) and `copies` references to block i + 1, the k-th at (k,0); model space one reference to
// block 0. It shows lines from x = 0 to x = copies * (levels - 1) + 1.
void WriteNestedBlocks(const std::string& path, const Nesting& nesting)
{
    std::ostringstream blocks;
    for (int k = 0; k < nesting.levels; ++k)
    {
        const int i = nesting.innermostFirst ? nesting.levels - 1 - k : k;
        blocks << "0\nBLOCK\n8\n0\n2\nB" << i << "\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\nB" << i << "\n"
               << "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n1.0\n31\n0.0\n";
        for (int copy = 0; i + 1 < nesting.levels && copy < nesting.copies; ++copy)
            blocks << "0\nINSERT\n8\n0\n2\nB" << i + 1 << "\n10\n" << copy + 1 << ".0\n20\n0.0\n30\n0.0\n";
        blocks << "0\nENDBLK\n8\n0\n";
    }
    std::ofstream out(path, std::ios::binary);
    out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n"
        << blocks.str() << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        << "0\nINSERT\n8\n0\n2\nB0\n10\n0.0\n20\n0.0\n30\n0.0\n0\nENDSEC\n0\nEOF\n";
}

// The values of nesting.py.
std::map<std::string, std::string> NestingOf(const std::string& path)
{
    const dxftest::ScriptRun run = dxftest::RunEzdxfScript("nesting.py", {path});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, std::string> values;
    std::istringstream lines(run.output);
    for (std::string key, rest; lines >> key && std::getline(lines, rest);)
        values[key] = rest.substr(rest.find_first_not_of(' '));
    return values;
}

class HostNestedBlocks : public testing::TestWithParam<Nesting>
{
};

TEST_P(HostNestedBlocks, AreImportedIntoAndSavedWhole)
{
    const Nesting& nesting = GetParam();
    testsupport::TempFolder work("tarvex nested blocks");
    const std::string part = (work / "box.igs").string();
    const std::string drawing = (work / "nested.dxf").string();
    const std::string saved = (work / "saved.dxf").string();
    testsupport::WriteBoxFile(part);
    WriteNestedBlocks(drawing, nesting);

    const testsupport::ProcessResult run =
        RunCadhost({"-d", drawing, "import", part, "--surfaces", "curves", "-o", saved}, work / "settings");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_GT(ImportedCount(run.out), 0) << run.out;

    const std::map<std::string, std::string> after = NestingOf(saved);
    EXPECT_EQ(after.at("blocks"), std::to_string(nesting.levels));
    EXPECT_EQ(after.at("depth"), std::to_string(nesting.levels));
    EXPECT_EQ(after.at("references"), std::to_string(1 + nesting.copies * (nesting.levels - 1)));
    // The box holds the lines of the deepest level, and the part (at most 30 across).
    const double farthest = nesting.copies * (nesting.levels - 1) + 1;
    std::istringstream extmax(after.at("extmax"));
    double x = 0.0;
    ASSERT_TRUE(extmax >> x) << after.at("extmax");
    EXPECT_GE(x, farthest);
    EXPECT_LE(x, std::max(farthest, 30.0));
    for (const auto& entry : fs::directory_iterator(work.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".~dxf", 0), 0u) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Drawings, HostNestedBlocks,
                         testing::Values(Nesting{"Deep", 20000, 1, false},
                                         Nesting{"DeeperInnermostFirst", 40000, 1, true},
                                         Nesting{"DoublingAtEachLevel", 60, 2, false}),
                         [](const testing::TestParamInfo<Nesting>& info)
                         { return std::string(info.param.name); });
} // namespace
} // namespace tarvex_test
