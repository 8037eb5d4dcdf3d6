// The mesh route: the temporary STL file (where it goes, that it is ours alone and always
// removed, also when a signal stops the import), the two FileToMesh forms, and two imports at
// once in two processes.
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <gp_Trsf.hxx>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/FixtureFiles.h"
#include "testsupport/FixtureShapes.h"
#include "testsupport/Environment.h"
#include "testsupport/GeometrySet.h"
#include "testsupport/TempFolder.h"
#include "framework/TextEncoding.h"

using namespace testsupport;

extern char** environ;

namespace
{
CString PathOf(const std::filesystem::path& file)
{
    return CString(framework::FromUtf8(file.u8string()));
}

// Everything but folders, at any depth.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.push_back(entry.path());
    return files;
}

// Points the temporary folder rule at `temp` (any letter case of the name) and `tmpdir`.
class TemporaryFolderSetting
{
public:
    TemporaryFolderSetting(const char* temp, const char* tmpdir)
        : m_lower("temp", temp), m_upper("TEMP", nullptr), m_mixed("Temp", nullptr),
          m_tmpdir("TMPDIR", tmpdir)
    {
    }

private:
    EnvironmentGuard m_lower, m_upper, m_mixed, m_tmpdir;
};

TEST(TemporaryStlFile, IsRemovedAfterSuccessAndAfterFailure)
{
    TempFolder temp;
    TemporaryFolderSetting setting(temp.path().c_str(), nullptr);

    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 1)
        << framework::ToUtf8(QVLBrelix::GetError());
    EXPECT_TRUE(FilesUnder(temp.path()).empty());

    // Edges only: the STL writer has nothing to tessellate and fails.
    TempFolder files;
    WriteIges(LineEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)), files.file("edge.igs"));
    EXPECT_EQ(QVLBrelix::FileToMesh(PathOf(files.file("edge.igs")), meshes), 0);
    EXPECT_NE(QVLBrelix::GetError().Find(L"no surfaces"), -1) << framework::ToUtf8(QVLBrelix::GetError());
    EXPECT_TRUE(FilesUnder(temp.path()).empty());
}

TEST(TemporaryStlFile, GoesIntoOnePrivateFolderPerProcess)
{
    TempFolder temp;
    TemporaryFolderSetting setting(temp.path().c_str(), nullptr);
    for (const char* sample : {"step/screw.step", "iges/hammer.iges"})
    {
        ON_ClassArray<ON_Mesh> meshes;
        ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile(sample)), meshes), 1);
    }
    std::vector<std::filesystem::directory_entry> entries(std::filesystem::directory_iterator(temp.path()),
                                                          {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].is_directory());
    EXPECT_EQ(entries[0].status().permissions(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(entries[0].path()));

    // Removed behind the process's back: the next import makes a new one.
    std::filesystem::remove(entries[0].path());
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 1)
        << framework::ToUtf8(QVLBrelix::GetError());
    EXPECT_TRUE(FilesUnder(temp.path()).empty());
}

TEST(TemporaryStlFile, LeavesAPlantedLinkAndItsTargetAlone)
{
    TempFolder temp, elsewhere;
    const auto victim = elsewhere.file("precious.txt");
    WriteFile(victim, "keep me");
    // The fixed name an older version used.
    std::filesystem::create_symlink(victim, temp.file("QVLTemp.stl"));
    TemporaryFolderSetting setting(temp.path().c_str(), nullptr);

    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 1);
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(temp.file("QVLTemp.stl")));
}

TEST(TemporaryStlFile, GoesToTempThenTmpdirThenSlashTmp)
{
    TempFolder root;
    const std::string tempFolder = root.file("no temp here").string();
    const std::string tmpdirFolder = root.file("no tmpdir here").string();
    const std::string notAFolder = root.file("a file").string();
    WriteFile(notAFolder, "x");
    const struct
    {
        const char* temp;
        const char* tmpdir;
        const std::string* named; // the folder the failure names; null for success in /tmp
    } cases[] = {
        {tempFolder.c_str(), tmpdirFolder.c_str(), &tempFolder},
        {nullptr, tmpdirFolder.c_str(), &tmpdirFolder},
        {"", tmpdirFolder.c_str(), &tmpdirFolder},
        {nullptr, notAFolder.c_str(), &notAFolder},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        TemporaryFolderSetting setting(c.temp, c.tmpdir);
        ON_ClassArray<ON_Mesh> meshes;
        const int result = QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes);
        if (!c.named)
        {
            EXPECT_EQ(result, 1) << framework::ToUtf8(QVLBrelix::GetError());
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_NE(QVLBrelix::GetError().Find(L"Unable to create a temporary file"), -1);
        EXPECT_NE(framework::ToUtf8(QVLBrelix::GetError()).find(*c.named), std::string::npos)
            << framework::ToUtf8(QVLBrelix::GetError());
    }
}

TEST(TemporaryStlFile, TempIsFoundInAnyLetterCase)
{
    TempFolder root;
    const std::string missing = root.file("upper case temp").string();
    EnvironmentGuard lower("temp", nullptr), mixed("Temp", nullptr), upper("TEMP", missing.c_str());
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 0);
    EXPECT_NE(framework::ToUtf8(QVLBrelix::GetError()).find(missing), std::string::npos);
}

TEST(FileToMesh, ContainerFormAppendsOneMeshForTheWholeFile)
{
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("iges/hammer.iges")), meshes), 1);
    ASSERT_EQ(meshes.Count(), 2);
    EXPECT_EQ(meshes[0].VertexCount(), 0);
    EXPECT_GT(meshes[1].FaceCount(), 100);
}

TEST(FileToMesh, SingleFormReplacesTheMeshOnSuccessOnly)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(1e6, 1e6, 1e6));
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), mesh), 1);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 1);
    EXPECT_EQ(mesh.VertexCount(), meshes[0].VertexCount());
    EXPECT_EQ(mesh.FaceCount(), meshes[0].FaceCount());
    EXPECT_LT(mesh.BoundingBox().m_max.x, 1e6);

    const int vertices = mesh.VertexCount();
    EXPECT_EQ(QVLBrelix::FileToMesh(CString(L"/no/such/file.step"), mesh), 0);
    EXPECT_EQ(mesh.VertexCount(), vertices);
}

TEST(FileToMesh, AFileNoReaderTakesHasNothingToTessellate)
{
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("stl/shape.stl")), meshes), 0);
    EXPECT_NE(QVLBrelix::GetError().Find(L"no surfaces"), -1);
    EXPECT_EQ(meshes.Count(), 0);
}

// Starts the probe that imports `file` as a process of its own; its standard output goes to `out`.
pid_t StartImport(const std::filesystem::path& file, int& out)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = std::string(TARVEX_BIN_DIR) + "/mesh_import_probe";
    std::string argument = file.string();
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    out = pipeEnds[0];
    return pid;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return text;
}

// The status a shell reports: the exit code, or 128 + the signal that ended the process.
int WaitStatus(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Two imports with meshes at the same moment, in two processes sharing one temporary folder.
TEST(TwoProcesses, ImportMeshesAtOnceWithTheSameResultsAndLeaveNothing)
{
    TempFolder temp;
    TemporaryFolderSetting setting(temp.path().c_str(), nullptr);
    const auto file = SampleFile("iges/hammer.iges");

    int outputs[2];
    const pid_t pids[2] = {StartImport(file, outputs[0]), StartImport(file, outputs[1])};
    ASSERT_GT(pids[0], 0);
    ASSERT_GT(pids[1], 0);

    GeometrySet expected;
    ASSERT_EQ(expected.Import(PathOf(file), 0), 1);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(ReadAll(outputs[i]), "1 " + expected.Summary() + "\n");
        EXPECT_EQ(WaitStatus(pids[i]), 0);
    }
    // Each process's private folder went with it; this process's own stays until it ends.
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        left.push_back(entry.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(FilesUnder(temp.path()).empty());
}

// Many parts, so that the import is still busy with its temporary files when the signal comes.
std::filesystem::path WriteManyParts(const TempFolder& folder)
{
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (int i = 0; i < 300; ++i)
    {
        gp_Trsf shift;
        shift.SetTranslation(gp_Vec(30.0 * (i % 20), 30.0 * (i / 20), 0.0));
        builder.Add(all, CylinderSolid().Moved(TopLoc_Location(shift)));
    }
    const auto file = folder.file("parts.step");
    WriteStep(all, file);
    return file;
}

class SignalDuringImport : public ::testing::TestWithParam<int>
{
};

// Stops `pid` while it holds a temporary STL file under `watch` (set up before the process
// started): each file is seen the moment it is created, and the process is stopped; when the file
// went already, it runs on to the next one. False when the process ended or nothing came in time.
bool StopWhileHoldingAFile(pid_t pid, int watch, const std::filesystem::path& folder)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    alignas(inotify_event) char events[4096];
    while (std::chrono::steady_clock::now() < deadline)
    {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t length = ::read(watch, events, sizeof events);
        bool fileCreated = false;
        for (ssize_t at = 0; at < length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_ISDIR) // the process's private folder: watch inside it too
                ::inotify_add_watch(watch, (folder / event->name).c_str(), IN_CREATE);
            else
                fileCreated = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        if (!fileCreated)
            continue;
        int status = 0;
        if (::kill(pid, SIGSTOP) != 0 || ::waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status))
            return false;
        if (!FilesUnder(folder).empty())
            return true;
        ::kill(pid, SIGCONT);
    }
    return false;
}

TEST_P(SignalDuringImport, LeavesNoTemporaryFileOrFolder)
{
    TempFolder temp, files;
    const auto parts = WriteManyParts(files);
    TemporaryFolderSetting setting(temp.path().c_str(), nullptr);
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, temp.path().c_str(), IN_CREATE), 0);
    int output = -1;
    const pid_t pid = StartImport(parts, output);
    ASSERT_GT(pid, 0);
    // Caught holding a temporary STL file, stopped, then signalled.
    const bool caught = StopWhileHoldingAFile(pid, watch, temp.path());
    ::close(watch);
    if (caught)
        ::kill(pid, GetParam());
    ::kill(pid, SIGCONT);
    EXPECT_TRUE(caught) << "the import never held a temporary file";
    EXPECT_EQ(WaitStatus(pid), caught ? 128 + GetParam() : 0);
    ::close(output);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringImport, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGINT    ? "SIGINT"
                                    : info.param == SIGTERM ? "SIGTERM"
                                                            : "SIGHUP";
                         });
} // namespace
