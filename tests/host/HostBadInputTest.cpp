// Bad input never crashes the host, always ends with a clear message and the right status, and never
// damages a drawing that was already there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "Cadhost.h"
#include "DxfCheck.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
const std::string kEarlierDrawing = "an earlier drawing that must survive\n";

struct BadInputCase
{
    std::string name;
    std::string fileName; // made in the work folder by `make`; empty: not made
    std::function<void(const std::string& path)> make;
    int exitStatus;
    std::string message; // expected in standard output or standard error
};

void PrintTo(const BadInputCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string HalfOf(const std::string& sample)
{
    const std::string bytes = ReadFile(SampleFile(sample).string());
    return bytes.substr(0, bytes.size() / 2);
}

std::vector<BadInputCase> Cases()
{
    return {
        {"MissingFile", "missing.igs", nullptr, 2, "input file not found"},
        {"EmptyIges", "empty.igs", [](const std::string& path) { WriteFile(path, ""); }, 1, "Failure ["},
        {"GarbageIges", "garbage.igs",
         [](const std::string& path)
         { WriteFile(path, std::string(4096, '\x7f') + "not an IGES file at all"); },
         1, "Failure ["},
        {"TruncatedIges", "truncated.igs",
         [](const std::string& path) { WriteFile(path, HalfOf("iges/bearing.iges")); }, 1, "Failure ["},
        {"TruncatedStep", "truncated.step",
         [](const std::string& path) { WriteFile(path, HalfOf("step/screw.step")); }, 1, "Failure ["},
        {"Folder", "a folder.igs", [](const std::string& path) { std::filesystem::create_directory(path); },
         2, "is a folder"},
        // Regression: these were reported as files that do not exist.
        {"NameNotUtf8", "Teil\xff\xfe.igs", WriteBoxFile, 2, "not valid UTF-8"},
        {"PathTooLong", std::string(5000, 'a') + ".igs", nullptr, 2, "longer than this system allows"},
        // Regression: reported as "....igs" not existing, the name the file dialog makes of it.
        {"NoExtension", "box",
         [](const std::string& path)
         {
             WriteBoxFile(path + ".igs");
             std::filesystem::rename(path + ".igs", path);
         },
         2, "has no extension"},
    };
}
} // namespace

class BadInput : public testing::TestWithParam<BadInputCase>
{
};

TEST_P(BadInput, ClearMessageAndEarlierDrawingKept)
{
    const BadInputCase& bad = GetParam();
    TempFolder work("tarvex bad input");
    const std::string input = (work / bad.fileName).string();
    if (bad.make)
        bad.make(input);
    const std::string output = (work / "drawing.dxf").string();
    WriteFile(output, kEarlierDrawing);

    const ProcessResult run = RunCadhost({"import", input, "-o", output}, work / "settings");
    EXPECT_EQ(run.exitStatus, bad.exitStatus) << run.out << run.err;
    EXPECT_NE((run.out + run.err).find(bad.message), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.out.find("Successfully imported"), std::string::npos) << run.out;
    EXPECT_EQ(ReadFile(output), kEarlierDrawing);
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<BadInputCase>& info) { return info.param.name; });

// Spaces and letters beyond ASCII in the folders and names of the input and the output.
TEST(PathsWithSpacesAndNonAsciiLetters, ImportAndSave)
{
    TempFolder work("tarvex Ünïcødé Ordner");
    std::filesystem::create_directory(work / "Teile mit Lücke");
    const std::string input = (work / "Teile mit Lücke/Schraube ß.step").string();
    WriteFile(input, ReadFile(SampleFile("step/screw.step").string()));
    const std::string output = (work / "Zeichnung é ü.dxf").string();
    const ProcessResult run =
        RunCadhost({"import", input, "-o", output, "--surfaces", "curves"}, work / "settings");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_GT(ImportedCount(run.out), 0) << run.out;
    const DxfReport dxf = CheckDxf(output);
    EXPECT_TRUE(dxf.loaded) << dxf.loadError;
    EXPECT_EQ(dxf.auditErrors, 0);
    EXPECT_FALSE(dxf.counts.empty());
}

TEST(CommandLineMistakes, RefusedBeforeAnythingIsWritten)
{
    TempFolder work("tarvex mistakes");
    const std::string input = (work / "box.igs").string();
    WriteBoxFile(input);
    const std::string box = ReadFile(input);
    const std::string output = (work / "drawing.dxf").string();
    WriteFile(output, kEarlierDrawing);

    struct Mistake
    {
        std::vector<std::string> arguments;
        int exitStatus;
        std::string message;
    };
    const std::vector<Mistake> mistakes = {
        {{"import", input}, 2, "-o OUT.dxf"},
        {{"import", input, "-o", input}, 2, "would replace the file being imported"},
        // As the table of exit statuses says: 4 for a drawing that cannot be opened or saved.
        {{"import", input, "-o", (work / "no such folder/out.dxf").string()}, 4, "does not exist"},
        {{"import", input, "-o", work.path().string()}, 4, "the output is a folder"},
        {{"import", input, "-o", output, "--mesh-type", "cubes"}, 2, "mesh-type"},
        {{"import", input, "-o", output, "--module", (work / "nowhere.so").string()},
         3,
         "cannot load module"},
        {{"import", input, "-o", output, "--drawing", (work / "missing.dxf").string()},
         4,
         "drawing not found"},
    };
    for (const Mistake& mistake : mistakes)
    {
        const ProcessResult run = RunCadhost(mistake.arguments, work / "settings");
        EXPECT_EQ(run.exitStatus, mistake.exitStatus) << mistake.arguments.back() << "\n"
                                                      << run.out << run.err;
        EXPECT_NE(run.err.find(mistake.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadFile(input), box);
    EXPECT_EQ(ReadFile(output), kEarlierDrawing);
}

// Regression: wrong values of the limits in the environment were replaced by the defaults without a
// word, while --time-limit refused them (and said 0 was not in a range of 300 digits).
TEST(CommandLineMistakes, WrongLimitsAreRefusedNamingWhereTheyCameFrom)
{
    TempFolder work("tarvex limits");
    const std::string input = (work / "box.igs").string();
    WriteBoxFile(input);
    const std::string output = (work / "drawing.dxf").string();
    WriteFile(output, kEarlierDrawing);
    const std::vector<std::string> arguments = {CadhostPath(), "--batch", "import", input, "-o", output};
    for (const std::string value : {"abc", "0", "-1", "1e99", "", "99999999999999999999", "2.5", " 5"})
    {
        SCOPED_TRACE("\"" + value + "\"");
        std::vector<std::string> withOption = arguments;
        withOption.insert(withOption.end(), {"--time-limit", value});
        ProcessResult run = RunProcess(withOption, {{"XDG_CONFIG_HOME", (work / "settings").string()}});
        EXPECT_EQ(run.exitStatus, 2) << run.err;
        EXPECT_NE(run.err.find("--time-limit: \"" + value + "\" is not a positive number of seconds"),
                  std::string::npos)
            << run.err;
        for (const auto& [variable, unit] :
             {std::pair<std::string, std::string>{"TARVEX_TIME_LIMIT", "seconds"},
              {"TARVEX_MEMORY_LIMIT", "MB"}})
        {
            run =
                RunProcess(arguments, {{"XDG_CONFIG_HOME", (work / "settings").string()}, {variable, value}});
            EXPECT_EQ(run.exitStatus, 2) << run.err;
            EXPECT_NE(
                run.err.find(variable + " is set to \"" + value + "\", not a positive number of " + unit),
                std::string::npos)
                << run.err;
        }
    }
    // A memory limit in which the reader cannot even start fails every import: refused at once.
    const ProcessResult run = RunProcess(
        arguments, {{"XDG_CONFIG_HOME", (work / "settings").string()}, {"TARVEX_MEMORY_LIMIT", "20"}});
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(
        run.err.find("TARVEX_MEMORY_LIMIT is set to \"20\", too small a memory limit for the reader even "
                     "to start: give at least 64"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile(output), kEarlierDrawing);
    EXPECT_FALSE(FileExists(work / "settings"));
}

// Regression: a module whose worker program or reader module is missing ended with status 1, as a
// file that failed, where the table of exit statuses gives 3.
TEST(ModuleWithoutItsReader, EndsAsAModuleThatCannotStart)
{
    TempFolder work("tarvex installation");
    // The host, the module and the libraries beside each other, as installed, but for one file.
    const std::filesystem::path bin = std::filesystem::path(CadhostPath()).parent_path();
    const std::filesystem::path installed = work / "bin";
    std::filesystem::create_directory(installed);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(bin))
    {
        const std::string name = entry.path().filename().string();
        if (name != "cadhost" && name.rfind("Tarvex", 0) != 0 && name.rfind("lib", 0) != 0 &&
            name.rfind("tarvex-exchange-", 0) != 0)
            continue;
        std::error_code linked;
        if (entry.is_symlink())
            std::filesystem::copy_symlink(entry.path(), installed / name);
        else if (std::filesystem::create_hard_link(entry.path(), installed / name, linked); linked)
            std::filesystem::copy_file(entry.path(), installed / name);
    }
    const std::string input = (work / "box.step").string();
    WriteBoxFile(input);
    const std::string output = (work / "drawing.dxf").string();
    for (const std::string missing : {"tarvex-exchange-worker", "tarvex-exchange-step.so"})
    {
        SCOPED_TRACE(missing);
        const std::filesystem::path aside = work / missing;
        std::filesystem::rename(installed / missing, aside);
        const ProcessResult run =
            RunProcess({(installed / "cadhost").string(), "--batch", "import", input, "-o", output},
                       {{"XDG_CONFIG_HOME", (work / "settings").string()}});
        std::filesystem::rename(aside, installed / missing);
        EXPECT_EQ(run.exitStatus, 3) << run.out << run.err;
        EXPECT_NE(run.out.find("(the reader cannot be started: " + (installed / missing).string()),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.err.find("the module's reader could not be started"), std::string::npos) << run.err;
        EXPECT_FALSE(FileExists(output));
    }
}

// A drawing that cannot be read as DXF is reported, not imported into, and left as it was.
TEST(DamagedDrawing, ReportedAndLeftAlone)
{
    TempFolder work("tarvex damaged drawing");
    const std::string input = (work / "box.igs").string();
    WriteBoxFile(input);
    const std::string drawing = (work / "drawing.dxf").string();
    WriteFile(drawing, kEarlierDrawing);
    const ProcessResult run = RunCadhost({"import", input, "--drawing", drawing}, work / "settings");
    EXPECT_EQ(run.exitStatus, 4) << run.out << run.err;
    EXPECT_NE(run.err.find(drawing), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(drawing), kEarlierDrawing);
}

// A drawing that is a named pipe is refused at once, with its reason: nothing waits for a writer.
TEST(DamagedDrawing, APipeIsRefusedWithoutWaiting)
{
    TempFolder work("tarvex pipe drawing");
    const std::string input = (work / "box.igs").string();
    WriteBoxFile(input);
    const std::string pipe = (work / "drawing.dxf").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string output = (work / "saved.dxf").string();
    const ProcessResult run =
        RunCadhost({"import", input, "--drawing", pipe, "-o", output}, work / "settings");
    EXPECT_EQ(run.exitStatus, 4) << run.out << run.err;
    EXPECT_NE(run.err.find("not a regular file but a named pipe"), std::string::npos) << run.err;
    EXPECT_FALSE(FileExists(output));
}
} // namespace tarvex_test
