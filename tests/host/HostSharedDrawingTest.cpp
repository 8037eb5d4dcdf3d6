// One drawing, several programs: imports into one drawing at once land one after another, or fail
// saying why and lose nothing; a drawing that another program keeps is waited for, then refused;
// the temporary file of a save killed outright stays until a later save into its folder, which
// removes it and nothing else.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Cadhost.h"
#include "EntityTotal.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"

namespace tarvex_test
{
namespace
{
namespace fs = std::filesystem;
using namespace testsupport;

// The lock that cadhost takes on a drawing, held by the test as another program would.
class HeldDrawing
{
public:
    explicit HeldDrawing(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        EXPECT_EQ(::flock(m_fd, LOCK_EX), 0) << path;
    }
    ~HeldDrawing() { letGo(); }
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;
    void letGo()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

class HostSharedDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteBoxFile(m_input);
        ASSERT_EQ(Import({"-o", m_drawing}).exitStatus, 0);
        m_part = EntityTotal(m_drawing);
        ASSERT_GT(m_part, 0);
    }

    ProcessResult Import(const std::vector<std::string>& more)
    {
        std::vector<std::string> arguments = {"import", m_input, "--surfaces", "curves"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunCadhost(arguments, m_work / "settings");
    }

    void expectRefusedAsBusy(const ProcessResult& run)
    {
        EXPECT_EQ(run.exitStatus, 4) << run.out << run.err;
        EXPECT_NE(run.err.find("the drawing " + m_drawing + " is being changed by another program"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out.find("Successfully imported"), std::string::npos) << run.out;
    }

    TempFolder m_work{"tarvex shared drawing"};
    const std::string m_input = (m_work / "box.igs").string();
    const std::string m_drawing = (m_work / "shared.dxf").string();
    const std::string m_backup = (m_work / "shared.bak").string();
    long m_part = 0;
};

// Each import opens the drawing as the one before it saved it: the drawing holds them all, and its
// backup the drawing before the last.
TEST_F(HostSharedDrawing, ImportsIntoOneDrawingAtOnceLandOneAfterAnother)
{
    std::vector<std::future<ProcessResult>> runs;
    for (int i = 0; i < 4; ++i)
        runs.push_back(std::async(std::launch::async, [this] { return Import({"-d", m_drawing}); }));
    long landed = 0;
    for (std::future<ProcessResult>& run : runs)
    {
        const ProcessResult result = run.get();
        if (result.exitStatus == 0)
            ++landed;
        else
            expectRefusedAsBusy(result);
    }
    EXPECT_GE(landed, 1);
    EXPECT_EQ(EntityTotal(m_drawing), m_part * (1 + landed));
    EXPECT_EQ(EntityTotal(m_backup), m_part * landed);
}

TEST_F(HostSharedDrawing, ADrawingThatAnotherProgramKeepsIsWaitedForThenRefused)
{
    const std::string first = ReadFile(m_drawing);
    {
        HeldDrawing held(m_drawing);
        std::thread letGo(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                held.letGo();
            });
        const ProcessResult waited = Import({"-d", m_drawing});
        letGo.join();
        EXPECT_EQ(waited.exitStatus, 0) << waited.out << waited.err;
        EXPECT_NE(waited.err.find("waiting for the drawing " + m_drawing), std::string::npos) << waited.err;
    }
    EXPECT_EQ(EntityTotal(m_drawing), 2 * m_part);
    const std::string second = ReadFile(m_drawing);

    HeldDrawing held(m_drawing);
    expectRefusedAsBusy(Import({"-d", m_drawing}));
    EXPECT_EQ(ReadFile(m_drawing), second);
    EXPECT_EQ(ReadFile(m_backup), first);
}

// The writer is stopped while it writes (alive, its file in use), then killed.
TEST_F(HostSharedDrawing, ASaveKilledOutrightLeavesItsFileUntilALaterSaveIntoTheFolder)
{
    const std::string input = (m_work / "bellows.igs").string();
    WriteBellowsFile(input, 12);
    const fs::path folder = m_work / "out";
    fs::create_directory(folder);
    const std::string output = (folder / "bellows.dxf").string();
    const std::string earlier = "an earlier drawing that must survive\n";
    const std::string errors = (m_work / "errors.txt").string();
    const SaveUnderWay save =
        CatchSaveUnderWay({"import", input, "-o", output, "--mesh-type", "3dfaces"}, m_work / "settings",
                          errors, folder, 1, [&] { WriteFile(output, earlier); });
    ASSERT_NE(save.pid, -1) << save.failure;
    ::kill(save.pid, SIGSTOP);
    ASSERT_EQ(Import({"-o", (folder / "meanwhile.dxf").string()}).exitStatus, 0);
    EXPECT_TRUE(fs::exists(save.temporary)) << "the file of a writer that lives was removed";
    ::kill(save.pid, SIGKILL);
    int status = 0;
    ::waitpid(save.pid, &status, 0);
    ASSERT_TRUE(fs::exists(save.temporary));

    // Files named as ours are that are not: a user's, an empty one, a copy of the abandoned file,
    // a link to it.
    const std::map<std::string, std::string> others = {{".~dxfAAAAAA", "a user's file\n"},
                                                       {".~dxfZZZZZZ", ""}};
    for (const auto& [name, text] : others)
        WriteFile((folder / name).string(), text);
    fs::copy_file(save.temporary, folder / ".~dxfCOPYxx");
    fs::create_symlink(save.temporary, folder / ".~dxfLINKxx");

    ASSERT_EQ(Import({"-o", (folder / "later.dxf").string()}).exitStatus, 0);
    EXPECT_FALSE(fs::exists(save.temporary));
    for (const auto& [name, text] : others)
        EXPECT_EQ(ReadFile((folder / name).string()), text) << name;
    EXPECT_TRUE(fs::exists(folder / ".~dxfCOPYxx"));
    EXPECT_TRUE(fs::is_symlink(folder / ".~dxfLINKxx"));
    EXPECT_EQ(ReadFile(output), earlier);
}
} // namespace
} // namespace tarvex_test
