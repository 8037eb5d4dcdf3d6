// The import options as the host uses them: remembered between runs, answered from the command
// line, told in one line with where each came from, and stored values that the dialog cannot show
// reported with the settings file that holds them.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Cadhost.h"
#include "DxfCheck.h"
#include "ExpectedEntities.h"
#include "testsupport/FixtureFiles.h"
#include "brelix/ImportVocabulary.h"
#include "testsupport/Files.h"
#include "testsupport/GeometrySet.h"
#include "testsupport/TempFolder.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
// Where the stored options live below the settings folder given to the host; tests join it to that
// folder to plant, read or check the very file the host uses.
const std::string kSettingsFile =
    "quorvel-registry/HKEY_CURRENT_USER/software.quorvel.tarvex for intellicad.ini";

std::string OptionsLine(const std::string& out)
{
    const size_t start = out.find("Import options: ");
    // When the line is the last one without a newline, find returns npos and substr takes the rest
    // of the output, so the line is still returned whole; no options line gives "".
    return start == std::string::npos ? "" : out.substr(start, out.find('\n', start) - start);
}

class ImportOptions : public testing::Test
{
protected:
    void SetUp() override { WriteBoxFile(m_input); }

    // Every run of one test shares m_work/settings, so options stored by one run are what the next
    // run finds; the output name is joined to the work folder.
    ProcessResult Import(const std::vector<std::string>& options, const std::string& output)
    {
        std::vector<std::string> arguments = {"import", m_input, "-o", (m_work / output).string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunCadhost(arguments, m_work / "settings");
    }

    // The counts a correct import gives: the input read with the surface type, then counted for
    // the mesh type (0 where curves leave meshes out); a failed read is recorded without stopping
    // the test.
    EntityCounts Expected(int surfaceType, int meshType)
    {
        GeometrySet geometry;
        EXPECT_TRUE(geometry.Read(m_input, surfaceType));
        return ExpectedEntities(geometry, meshType);
    }

    // m_work is declared before m_input on purpose: members are built in declaration order, so the
    // folder exists when m_input is formed from it, and each test gets its own fresh folder and
    // box file.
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
    // Worked through: run 1 finds nothing stored and takes every default; run 3 passes nothing and
    // gets the curves that run 2 stored; run 6 passes only --warning, which implies meshes, and
    // its 3dfaces comes from what run 4 stored.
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
        // Each run writes its own run1.dxf to run6.dxf, so each count checks only that run's
        // drawing.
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
    // Surface 5 and mesh 7 are the out-of-range values the messages below quote; Warning = 0 is in
    // range and comes back as "--warning off (stored)".
    WriteFile(settings, "[Values]\nSurface Type = 5\nMesh Type = 7\nWarning = 0\n");

    // --surfaces mesh on the command line overrides the stored 5, yet both bad stored values must
    // still be reported on stderr.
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
    // After the run the file holds 0 for both types in place of 5 and 7, so the bad values are not
    // stored again.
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
    // XDG_CONFIG_HOME below a regular file means the settings folder cannot be created; the import
    // must still succeed, with only a warning.
    result = RunProcess({CadhostPath(), "import", m_input, "-o", (m_work / "unwritable.dxf").string()},
                        {{"XDG_CONFIG_HOME", (m_work / "a file" / "settings").string()}});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("the import options chosen will not be remembered"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("a file is not a folder"), std::string::npos) << result.err;
}

// Runs the host as `Import` does, bounded in time: a run that hangs ends as status 124.
ProcessResult ImportWithin(const std::vector<std::string>& prefix, const std::string& input,
                           const std::filesystem::path& output, const std::filesystem::path& settings)
{
    // The prefix goes first so a wrapper (unshare or setpriv) starts timeout, which starts the
    // host; curves are always asked for, so the options the host stores are known.
    std::vector<std::string> command = prefix;
    command.insert(command.end(), {"/usr/bin/timeout", "60", CadhostPath(), "--batch", "import", input, "-o",
                                   output.string(), "--surfaces", "curves"});
    return RunProcess(command, {{"XDG_CONFIG_HOME", settings.string()}});
}

// One way to spoil the settings file: a name for the trace, a maker that puts the bad file at the
// given path, and the reason expected after the path in the warning.
struct UnusableSettingsFile
{
    std::string name;
    std::function<void(const std::filesystem::path& file)> make;
    std::string reason;
};

// Regression: a named pipe held the host for ever; files it could not read were moved aside and
// the options stored anew without a word.
TEST_F(ImportOptions, AnUnusableSettingsFileNeverHoldsUpTheImport)
{
    // The byte strings hold NUL characters, so their lengths (7 and 20) are given explicitly;
    // without them std::string would stop at the first NUL. The huge case is 3 << 20 = 3145728
    // bytes, the number its reason quotes.
    const std::vector<UnusableSettingsFile> files = {
        {"named pipe", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "it is a named pipe, not a regular file"},
        {"link to a device",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "it is a device, not a regular file"},
        {"binary",
         [](const std::filesystem::path& file)
         {
             WriteFile(file, std::string("\x7f"
                                         "ELF\0\0\1",
                                         7));
         },
         "it holds binary data"},
        {"UTF-16",
         [](const std::filesystem::path& file)
         { WriteFile(file, std::string("\xff\xfe[\0V\0a\0l\0u\0e\0s\0]\0\n\0", 20)); },
         "it holds binary data (or text in UTF-16)"},
        {"huge", [](const std::filesystem::path& file) { WriteFile(file, std::string(3 << 20, 'x')); },
         "it holds 3145728 bytes, more than settings ever take"},
        {"garbage", [](const std::filesystem::path& file) { WriteFile(file, "surface=curves\n[[[\n"); },
         "it is not a settings file"},
    };
    for (const UnusableSettingsFile& unusable : files)
    {
        SCOPED_TRACE(unusable.name);
        const std::filesystem::path settings = m_work / "settings";
        // Wiped each time so the previous case's file and its .damaged copy cannot affect the next
        // case.
        std::filesystem::remove_all(settings);
        const std::filesystem::path file = settings / kSettingsFile;
        std::filesystem::create_directories(file.parent_path());
        // An ASSERT inside the maker only leaves the lambda, so a failed mkfifo is recorded and
        // the loop goes on.
        unusable.make(file);

        const ProcessResult result = ImportWithin({}, m_input, m_work / "out.dxf", settings);
        ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
        EXPECT_GT(ImportedCount(result.out), 0) << result.out;
        EXPECT_NE(result.err.find("the stored import options cannot be read (" + file.string() + ": " +
                                  unusable.reason),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("kept as " + file.string() + ".damaged"), std::string::npos) << result.err;
        // symlink_status does not follow links, so the kept link to /dev/zero counts as existing
        // in its own right.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file.string() + ".damaged")));
        // Surface Type = 1 is what the curves run writes once the damaged file has been moved
        // aside.
        EXPECT_NE(ReadFile(file).find("Surface Type = 1"), std::string::npos) << "the options chosen";
    }
}

// Regression: a lock on the settings held by another program made the host wait without end.
TEST_F(ImportOptions, ASettingsLockHeldElsewhereDelaysTheImportOnlyAFewSeconds)
{
    const std::filesystem::path settings = m_work / "settings";
    const std::filesystem::path folder = (settings / kSettingsFile).parent_path();
    std::filesystem::create_directories(folder);
    // O_CLOEXEC keeps the descriptor out of the child processes: a host that inherited it would
    // share this flock lock instead of meeting it held elsewhere.
    const int lock = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = ImportWithin({}, m_input, m_work / "out.dxf", settings);
    // The time is taken and the lock released before any ASSERT can end the test early and leave
    // the lock held.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    ::close(lock);
    ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
    EXPECT_GT(ImportedCount(result.out), 0) << result.out;
    // 30 seconds is well below the 60 that timeout allows, so a long wait for the lock fails here
    // rather than ending as status 124.
    EXPECT_LT(seconds, 30) << "the lock was waited for far longer than a few seconds";
    EXPECT_NE(result.err.find(
                  "the import options chosen will not be remembered: " + (settings / kSettingsFile).string() +
                  " cannot be written (another program holds its lock"),
              std::string::npos)
        << result.err;
    // With the lock unavailable, nothing may be written, not even a first copy of the file.
    EXPECT_FALSE(FileExists(settings / kSettingsFile));
}

// Regression: options that a full disk could not take were lost without a word.
TEST_F(ImportOptions, OptionsThatAFullDiskCannotTakeGetAWarning)
{
    // A small file system of its own, filled up, seen by the host alone.
    const std::filesystem::path full = m_work / "full disk";
    std::filesystem::create_directory(full);
    // unshare -m gives the shell a mount namespace of its own; head fills the 64k tmpfs until
    // writes fail; shift drops the folder so exec runs the timeout command. $0 is "sh" and $1 is
    // the folder.
    const std::string script =
        "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77; head -c 1000000 /dev/zero "
        ">\"$1/filler\" 2>/dev/null; shift; exec \"$@\"";
    const ProcessResult result =
        ImportWithin({"/usr/bin/unshare", "-m", "/bin/sh", "-c", script, "sh", full.string()}, m_input,
                     m_work / "out.dxf", full / "settings");
    // 77 comes from the script only when the mount fails, for example without the rights to mount.
    if (result.exitStatus == 77)
        GTEST_SKIP() << "no file system can be mounted here: " << result.err;
    ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
    EXPECT_GT(ImportedCount(result.out), 0) << result.out;
    // The settings folder lies inside the full tmpfs, so writing the options fails with ENOSPC,
    // whose text the warning must quote.
    EXPECT_NE(result.err.find("the import options chosen will not be remembered: " +
                              (full / "settings" / kSettingsFile).string() +
                              " cannot be written (No space left on device)"),
              std::string::npos)
        << result.err;
}

// Regression: a settings folder of another user's failed the whole import with "filesystem error".
TEST_F(ImportOptions, ASettingsFolderThatCannotBeReadOnlyGetsWarnings)
{
    // The super-user reads every folder: the host then runs as nobody, which reads none of ours.
    const bool root = ::geteuid() == 0;
    // As root the host runs with uid and gid 65534 and no extra groups; otherwise it runs as this
    // user, and permissions none block it alike.
    const std::vector<std::string> asAnotherUser =
        root
            ? std::vector<std::string>{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}
            : std::vector<std::string>{};
    if (root && !FileExists("/usr/bin/setpriv"))
        GTEST_SKIP() << "setpriv(1) is not installed";
    // Opened to all so that the other user can still read the input and write out.dxf in the work
    // folder.
    std::filesystem::permissions(m_work.path(), std::filesystem::perms::all);
    std::filesystem::permissions(m_input, std::filesystem::perms::all);
    const std::filesystem::path others = m_work / "another user's";
    std::filesystem::create_directories(others / "settings");
    // As root the folder stays root's alone; as a normal user it loses every permission, its
    // owner's included.
    std::filesystem::permissions(others,
                                 root ? std::filesystem::perms::owner_all : std::filesystem::perms::none);

    const ProcessResult result =
        ImportWithin(asAnotherUser, m_input, m_work / "out.dxf", others / "settings");
    // Access is restored at once, before any ASSERT, so the temporary folder can still be removed.
    std::filesystem::permissions(others, std::filesystem::perms::owner_all);
    ASSERT_EQ(result.exitStatus, 0) << result.out << result.err;
    EXPECT_GT(ImportedCount(result.out), 0) << result.out;
    const std::string file = (others / "settings" / kSettingsFile).string();
    EXPECT_NE(result.err.find("the stored import options cannot be read (" + file + ": Permission denied)"),
              std::string::npos)
        << result.err;
    // The write warning names the unreadable folder, not the file, because the file's folder
    // cannot even be reached.
    EXPECT_NE(result.err.find("the import options chosen will not be remembered: " + file +
                              " cannot be written (" + others.string() + ": Permission denied)"),
              std::string::npos)
        << result.err;
}
} // namespace
} // namespace tarvex_test
