// Where a save may write and what it leaves: pipes and devices are written, never replaced; links
// stay links; long names work; read-only files, sockets and disk devices are refused; the replaced
// file keeps its permissions and owner, and optionally stays as the backup; a signal during the
// save leaves no temporary file.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "EveryKindDrawing.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"

namespace
{
using namespace dxftest;
using namespace testsupport;
namespace fs = std::filesystem;

// Turns the result's message into UTF-8 so a test can search it for a phrase and print it beside a
// failed expectation.
std::string messageOf(const dxf::SaveResult& result)
{
    return framework::ToUtf8(result.message.str());
}

// The path goes in as UTF-8 and is converted for SaveDxf. keepBackup defaults to false, so only
// the calls that pass true expect a ".bak" file to be left.
dxf::SaveResult save(const OdDbDatabase& database, const std::string& path, bool keepBackup = false)
{
    dxf::SaveOptions options;
    options.keepBackup = keepBackup;
    return dxf::SaveDxf(database, OdString(framework::FromUtf8(path)), options);
}

// Reopens the saved file and counts the entities read back. Since drawingOfLines(n) holds exactly
// n entities, this count tells which drawing a path now holds.
std::size_t entitiesIn(const std::string& path)
{
    return dxf::OpenDxf(OdString(framework::FromUtf8(path))).report.entitiesRead;
}

// Builds a drawing of `count` lines, the i-th ending at (i, 1, 0). For example, drawingOfLines(3)
// reads back as 3 entities, which is how the tests tell one save from another.
OdDbDatabasePtr drawingOfLines(int count)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    for (int i = 0; i < count; ++i)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(i, 1.0, 0.0));
        Append(database->getModelSpaceId(), line);
    }
    return database;
}

// The names are sorted so they can be compared with a literal list whatever order the folder
// yields. Any temporary or backup file left behind shows up as an extra name.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DxfSaveTarget, APipeIsWrittenAndStaysAPipe)
{
    TempFolder folder;
    const std::string pipe = folder.file("drawing.pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nobody reads yet: refused at once rather than waiting for ever.
    const dxf::SaveResult unread = save(*drawingOfLines(2), pipe);
    EXPECT_FALSE(unread);
    EXPECT_NE(messageOf(unread).find("no program reads"), std::string::npos) << messageOf(unread);

    // The promise is fulfilled only after the reader has opened the pipe. Without this wait, the
    // save below could still meet a pipe with no reader and be refused as above.
    std::promise<void> opened;
    std::future<std::string> received =
        std::async(std::launch::async,
                   [&]
                   {
                       // O_NONBLOCK lets this open return at once, before any writer exists. Until
                       // a writer comes, reads return 0 or -1, so the loop ends only when read
                       // reports no more data and "EOF" has already arrived.
                       const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
                       opened.set_value();
                       std::string bytes;
                       char buffer[4096];
                       for (;;)
                       {
                           const ssize_t got = ::read(fd, buffer, sizeof buffer);
                           if (got > 0)
                               bytes.append(buffer, got);
                           else if (got == 0 && bytes.find("EOF") != std::string::npos)
                               break;
                           else
                               std::this_thread::sleep_for(std::chrono::milliseconds(1));
                       }
                       ::close(fd);
                       return bytes;
                   });
    opened.get_future().wait();
    const dxf::SaveResult saved = save(*drawingOfLines(2), pipe);
    ASSERT_TRUE(saved) << messageOf(saved);
    const std::string bytes = received.get();
    EXPECT_NE(bytes.find("LINE"), std::string::npos);
    // The last four bytes must be the end-of-file record, which shows the whole file went through
    // the pipe rather than a prefix of it.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "EOF\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
    // The pipe is the only name in the folder: it was written in place, with no temporary file or
    // backup made beside it.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"drawing.pipe"});
}

TEST(DxfSaveTarget, APipeWhoseReaderGoesAwayFailsWithoutEndingTheProgram)
{
    TempFolder folder;
    const std::string pipe = folder.file("drawing.pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The only reader is closed before the save starts, so the pipe has had a reader but has none
    // now.
    std::thread closer([&] { ::close(reader); });
    closer.join();
    // Opening for writing now fails (no reader), or writing does: either way a message.
    const dxf::SaveResult saved = save(*drawingOfLines(100000), pipe);
    // Reaching this line at all shows the save did not end the process, although a write to a pipe
    // with no reader raises SIGPIPE, which ends a process by default.
    EXPECT_FALSE(saved);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(DxfSaveTarget, TheNullDeviceIsWrittenNotReplaced)
{
    // A character device cannot be replaced by renaming a new file over it, so the save must write
    // into it.
    const dxf::SaveResult saved = save(*drawingOfLines(3), "/dev/null");
    ASSERT_TRUE(saved) << messageOf(saved);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(DxfSaveTarget, ALinkIsFollowedAndStaysALink)
{
    TempFolder folder;
    fs::create_directory(folder.file("real"));
    const std::string target = folder.file("real/plan.dxf");
    ASSERT_TRUE(save(*drawingOfLines(1), target));
    // A relative link to a link, and a link to a drawing not yet made.
    ASSERT_EQ(::symlink("real/plan.dxf", folder.file("first.dxf").c_str()), 0);
    ASSERT_EQ(::symlink("first.dxf", folder.file("second.dxf").c_str()), 0);
    ASSERT_EQ(::symlink("real/new.dxf", folder.file("dangling.dxf").c_str()), 0);

    // Saving through second.dxf follows two relative links to real/plan.dxf. Saving through
    // dangling.dxf creates real/new.dxf, which does not exist yet.
    ASSERT_TRUE(save(*drawingOfLines(2), folder.file("second.dxf")));
    ASSERT_TRUE(save(*drawingOfLines(3), folder.file("dangling.dxf")));

    EXPECT_TRUE(fs::is_symlink(folder.file("first.dxf")));
    EXPECT_TRUE(fs::is_symlink(folder.file("second.dxf")));
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling.dxf")));
    // The entity counts match the drawings just saved through the links: 2 lines in plan.dxf and 3
    // in new.dxf.
    EXPECT_EQ(entitiesIn(target), 2u);
    EXPECT_EQ(entitiesIn(folder.file("real/new.dxf")), 3u);
    // Only the two drawings are in the target folder, so nothing replaced the links or left a
    // temporary file there.
    EXPECT_EQ(namesIn(folder.file("real")), (std::vector<std::string>{"new.dxf", "plan.dxf"}));
}

TEST(DxfSaveTarget, NamesUpToTheLongestLegalOneWork)
{
    TempFolder folder;
    // The lengths include ".dxf". 255 is the usual longest single name on Linux file systems
    // (NAME_MAX).
    for (std::size_t length : {230u, 250u, 255u})
    {
        // For example, a length of 255 gives 251 'n' characters followed by ".dxf".
        const std::string name = std::string(length - 4, 'n') + ".dxf";
        const dxf::SaveResult first = save(*drawingOfLines(1), folder.file(name));
        ASSERT_TRUE(first) << length << ": " << messageOf(first);
        // This second save keeps a backup, so the 1-line drawing moves to the ".bak" name, which
        // has the same length, and the 2-line drawing takes its place.
        const dxf::SaveResult again = save(*drawingOfLines(2), folder.file(name), true);
        ASSERT_TRUE(again) << length << ": " << messageOf(again);
        EXPECT_EQ(entitiesIn(folder.file(name)), 2u);
        EXPECT_EQ(entitiesIn(folder.file(std::string(length - 4, 'n') + ".bak")), 1u);
    }
    // There are three lengths, each with a ".dxf" and a ".bak" file, which makes 6 names and no
    // leftover temporary file.
    EXPECT_EQ(namesIn(folder.path()).size(), 6u);
}

TEST(DxfSaveTarget, ReadOnlyFilesSocketsAndFoldersAreRefusedAndLeftAsTheyAre)
{
    TempFolder folder;
    const std::string readOnly = folder.file("read only.dxf");
    WriteFile(readOnly, "an earlier drawing\n");
    ::chmod(readOnly.c_str(), 0444);

    const std::string socketPath = folder.file("s");
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    // Binding creates the socket's file in the folder. snprintf above cuts the path short instead
    // of writing past sun_path.
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // The link points to itself, so resolving it fails with too many levels of symbolic links.
    ASSERT_EQ(::symlink("loop", folder.file("loop").c_str()), 0);

    // Each refused path is paired with a phrase that its message must contain.
    const struct
    {
        std::string path;
        const char* says;
    } refused[] = {{readOnly, "read-only"},
                   {socketPath, "socket"},
                   {folder.file("loop"), "symbolic links"},
                   {folder.path(), "is a folder"}};
    for (const auto& target : refused)
    {
        // The check before the work and the save itself say the same.
        const std::string checked =
            framework::ToUtf8(dxf::CheckSaveTarget(OdString(target.path.c_str())).str());
        EXPECT_NE(checked.find(target.says), std::string::npos) << target.path << ": " << checked;
        const dxf::SaveResult saved = save(*drawingOfLines(1), target.path);
        EXPECT_FALSE(saved) << target.path;
        // The message from the failed save must be exactly the one the check gave, not merely
        // contain the same phrase.
        EXPECT_EQ(messageOf(saved), checked);
    }
    EXPECT_EQ(ReadFile(readOnly), "an earlier drawing\n");
    EXPECT_TRUE(fs::is_socket(socketPath));
    ::close(socketFd);
    // No file was added or removed, and each refused target is still in place with its earlier
    // content or kind.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"loop", "read only.dxf", "s"}));
    EXPECT_TRUE(dxf::CheckSaveTarget(OdString(folder.file("new.dxf").c_str())).isEmpty());
}

TEST(DxfSaveTarget, TheReplacedFileKeepsItsOwnerWherePermitted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can give a file to another owner";
    TempFolder folder;
    const std::string path = folder.file("plan.dxf");
    ASSERT_TRUE(save(*drawingOfLines(1), path));
    // The super-user may give any user and group numbers, even ones that name no account. They
    // only need to differ from the test's own, so that keeping them can be seen.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ::chmod(path.c_str(), 0604);
    ASSERT_TRUE(save(*drawingOfLines(2), path));
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    // Masking with 07777 keeps the permission, set-user, set-group and sticky bits and drops the
    // file-type bits.
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

TEST(DxfSaveTarget, SavingOverItselfKeepsThePreviousFileAsItsBackup)
{
    TempFolder folder;
    const std::string path = folder.file("plan.dxf");
    ASSERT_TRUE(save(*drawingOfLines(1), path));
    ::chmod(path.c_str(), 0640);
    // A backup already exists, so the save must replace it with the previous drawing.
    WriteFile(folder.file("plan.bak"), "an older backup\n");

    const dxf::SaveResult saved = save(*drawingOfLines(2), path, true);
    ASSERT_TRUE(saved) << messageOf(saved);
    // The backup path is the drawing's name with ".dxf" replaced by ".bak".
    EXPECT_EQ(framework::ToUtf8(saved.backup.str()), folder.file("plan.bak"));
    EXPECT_EQ(entitiesIn(path), 2u);
    EXPECT_EQ(entitiesIn(folder.file("plan.bak")), 1u);
    struct stat info;
    ASSERT_EQ(::stat(folder.file("plan.bak").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A new file has nothing to keep; without the option the backup is left alone.
    const dxf::SaveResult fresh = save(*drawingOfLines(1), folder.file("new.dxf"), true);
    EXPECT_TRUE(fresh.backup.isEmpty());
    ASSERT_TRUE(save(*drawingOfLines(3), path));
    // Had this save kept a backup, plan.bak would now hold the 2-line drawing. It still holds 1
    // line, so it was left alone.
    EXPECT_EQ(entitiesIn(folder.file("plan.bak")), 1u);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"new.dxf", "plan.bak", "plan.dxf"}));
}

// The signal comes while the temporary file is being written: a child process saves a large drawing
// and is stopped as soon as its temporary file shows.
class SignalDuringSave : public testing::TestWithParam<int>
{
};

TEST_P(SignalDuringSave, LeavesTheEarlierDrawingAndNoTemporaryFile)
{
    const int signal = GetParam();
    // Where the test runs with these signals ignored (a background job), they come as to a
    // user's program: the first registration of a save then installs the cleanup for them.
    for (int stop : {SIGINT, SIGTERM, SIGHUP})
    {
        // Passing nullptr as the new action only reads the current handling of the signal.
        struct sigaction current = {};
        if (::sigaction(stop, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            std::signal(stop, SIG_DFL);
    }
    TempFolder folder;
    const std::string path = folder.file("plan.dxf");
    ASSERT_TRUE(save(*drawingOfLines(1), path));
    const std::string before = ReadFile(path);
    // A drawing this large keeps the child's save running long enough for its temporary file to be
    // seen mid-write.
    OdDbDatabasePtr large = drawingOfLines(300000);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child saves again and again and never returns, so the only way it ends is by a
        // signal.
        for (;;)
            save(*large, path);
    }
    bool seen = false;
    // This polls up to 20000 times with 200 µs sleeps for a name starting with ".~dxf";
    // rfind(prefix, 0) == 0 tests for that prefix.
    for (int wait = 0; wait < 20000 && !seen; ++wait)
    {
        for (const std::string& name : namesIn(folder.path()))
            seen = seen || name.rfind(".~dxf", 0) == 0;
        if (!seen)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(child, signal);
    int status = 0;
    bool ended = false;
    // The test waits about 10 s for the child to end. If it is still running, it is killed and
    // reaped so no process outlives the test; its status then names SIGKILL, which fails the check
    // below.
    for (int wait = 0; wait < 10000 && !ended; ++wait)
    {
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ended)
    {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_TRUE(seen);
    // The child must have ended by the very signal it was sent, not by exiting.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // The child may have finished saves before the signal: the drawing is whole either way.
    const std::vector<std::string> names = namesIn(folder.path());
    // Only the drawing remains, so any temporary file was removed before the process ended.
    EXPECT_EQ(names, std::vector<std::string>{"plan.dxf"});
    const std::string after = ReadFile(path);
    // The file holds either the 1-line drawing from before or a complete 300000-line save, never a
    // partial one.
    EXPECT_TRUE(after == before || entitiesIn(path) == 300000u);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringSave, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT    ? "SIGINT"
                                                : info.param == SIGTERM ? "SIGTERM"
                                                                        : "SIGHUP");
                         });
} // namespace
