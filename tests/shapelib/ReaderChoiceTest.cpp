// Reader choice by the text after the last '.' of the path, in any letter case.
#include <gtest/gtest.h>

#include "testsupport/FixtureFiles.h"
#include "testsupport/GeometrySet.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"
#include "framework/TextEncoding.h"
#include "testsupport/ParamName.h"

using namespace testsupport;

namespace
{
// Each case copies a sample into a fresh folder under a chosen name, imports it in mode 1 and
// checks whether any lines, circles or curves came back. For names no reader takes, an error text
// set before the import must survive, so a refused name leaves the error untouched. Two further
// tests cover a path with no dot and STEP content under an IGES name.
struct PathCase
{
    const char* name; // file made in a fresh folder, a copy of `sample` (nothing when null)
    const char* sample;
    bool read; // a reader took the file and gave geometry
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << '"' << c.name << '"';
}

// Only the extension matters: "part.dwg" holds IGES content yet gives nothing, a trailing space
// spoils "igs ", and the dot in "data.old" belongs to a folder, not the file.
const PathCase kPaths[] = {
    {"part.IGS", "iges/hammer.iges", true},      {"part.Iges", "iges/hammer.iges", true},
    {"part.STP", "step/screw.step", true},       {"part.step", "step/screw.step", true},
    {"part.stl", "stl/shape.stl", false},        {"part.dwg", "iges/hammer.iges", false},
    {"part.ig", "iges/hammer.iges", false},      {"part.", "iges/hammer.iges", false},
    {"part", "iges/hammer.iges", false},         {"part.igs ", "iges/hammer.iges", false},
    {"data.old/part", "step/screw.step", false},
};

class ReaderChoice : public testing::TestWithParam<PathCase>
{
};

TEST_P(ReaderChoice, FollowsTheExtension)
{
    const PathCase& c = GetParam();
    TempFolder folder;
    const auto file = folder.file(c.name);
    // Needed for "data.old/part", whose folder does not exist yet.
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(SampleFile(c.sample), file);

    QVLBrelix::SetError(CString(L"untouched"));
    GeometrySet result;
    // Import returns 1 even when no reader took the file.
    ASSERT_EQ(result.Import(CString(framework::FromUtf8(file.u8string())), 1), 1)
        << framework::ToUtf8(QVLBrelix::GetError());
    EXPECT_EQ(result.lines.Count() + result.circles.Count() + result.curves.Count() > 0, c.read)
        << result.Counts();
    if (!c.read)
    {
        EXPECT_EQ(QVLBrelix::GetError(), CString(L"untouched"));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ReaderChoice, testing::ValuesIn(kPaths),
                         [](const testing::TestParamInfo<PathCase>& info)
                         { return testsupport::ParamName(info.param.name); });

TEST(ReaderChoice, APathThatIsAllExtensionReachesItsReader)
{
    // No '.': the whole path is the extension, and "IGS" names the IGES reader.
    GeometrySet result;
    // Import returns 0 with a "does not exist" error, which shows a reader was reached and failed
    // to open the path.
    EXPECT_EQ(result.Import(CString(L"IGS"), 1), 0);
    EXPECT_NE(QVLBrelix::GetError().Find(L"does not exist"), -1) << framework::ToUtf8(QVLBrelix::GetError());
}

TEST(ReaderChoice, AStepFileNamedIgesFailsInTheIgesReader)
{
    TempFolder folder;
    std::filesystem::copy_file(SampleFile("step/screw.step"), folder.file("screw.igs"));
    GeometrySet result;
    // The IGES reader takes the file by its name and fails on the STEP content, naming IGES in its
    // error.
    EXPECT_EQ(result.Import(CString(framework::FromUtf8(folder.file("screw.igs").u8string())), 1), 0);
    EXPECT_NE(QVLBrelix::GetError().Find(L"IGES"), -1) << framework::ToUtf8(QVLBrelix::GetError());
}
} // namespace
