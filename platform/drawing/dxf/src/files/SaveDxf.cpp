// Saving to a file: the drawing goes to a new file beside the target, which replaces the target
// only once it is complete and on disk. Pipes and devices are written directly: a rename would
// put a regular file in their place.
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "drawing/OdError.h"
#include "dxf/DxfFile.h"
#include "files/DrawingBackup.h"
#include "files/SaveTarget.h"
#include "files/TemporaryFile.h"
#include "framework/TextEncoding.h"
#include "tags/FileTagSink.h"
#include "write/DocumentWriter.h"

namespace dxf
{
namespace
{
// A reader that goes away ends the write with EPIPE instead of killing the program: SIGPIPE is
// held back for this thread while the pipe is written, and one that came is taken back.
class PipeSignalHeld
{
public:
    PipeSignalHeld()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe, &m_previous);
    }
    ~PipeSignalHeld()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        const timespec now{0, 0};
        if (!sigismember(&m_previous, SIGPIPE))
            while (::sigtimedwait(&pipe, nullptr, &now) == SIGPIPE)
            {
            }
        ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t m_previous{};
};

// Writes the drawing into an open file; returns empty or why it failed.
std::string WriteInto(int fd, const OdDbDatabase& database, WriteReport& report)
{
    detail::FileTagSink sink(fd);
    try
    {
        detail::WriteDocument(database, sink, report);
    }
    catch (const OdError& error)
    {
        return "the drawing could not be written: " + framework::ToUtf8(error.description().str());
    }
    catch (const std::bad_alloc&)
    {
        return "there is not enough memory";
    }
    if (const int error = sink.finish())
        return detail::ReasonOf(error);
    return {};
}

std::string SaveToStream(const detail::SaveTarget& target, const OdDbDatabase& database, WriteReport& report)
{
    // Without O_NONBLOCK a pipe that nobody reads would hold the save for ever.
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENXIO ? "it is a pipe that no program reads" : detail::ReasonOf(errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string problem;
    {
        PipeSignalHeld held;
        problem = WriteInto(fd, database, report);
    }
    if (::close(fd) != 0 && problem.empty())
        problem = detail::ReasonOf(errno);
    return problem;
}

// The new file takes the owner (where we may give it) and the permissions of the one it replaces.
void KeepPermissions(int fd, const struct stat& previous)
{
    if (previous.st_uid != ::geteuid() || previous.st_gid != ::getegid())
        if (::fchown(fd, previous.st_uid, previous.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), previous.st_gid);
    // After the owner: a change of owner clears the set-id bits.
    ::fchmod(fd, previous.st_mode & 07777);
}

std::string SaveToFile(const detail::SaveTarget& target, const OdDbDatabase& database,
                       const SaveOptions& options, SaveResult& result)
{
    detail::TemporaryFile::RemoveAbandoned(target.folder);
    detail::TemporaryFile temporary = detail::TemporaryFile::Create(target.folder);
    if (!temporary.made())
        return detail::ReasonOf(errno);
    std::string problem = WriteInto(temporary.fd(), database, result.report);
    if (!problem.empty())
        return problem;
    if (target.kind == detail::SaveTarget::Kind::kFile)
        KeepPermissions(temporary.fd(), target.info);
    if (const int error = temporary.sync())
        return detail::ReasonOf(error);
    if (options.keepBackup && target.kind == detail::SaveTarget::Kind::kFile)
    {
        std::string backup;
        problem = detail::KeepBackup(target, backup);
        if (!problem.empty())
            return "the previous drawing could not be kept as \"" + backup + "\": " + problem;
        result.backup = OdString(framework::FromUtf8(backup));
    }
    if (const int error = temporary.renameTo(target.path))
        return detail::ReasonOf(error);
    // The new name on disk too: a crash now leaves the new drawing or the old one, never none.
    const int folderFd = ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

OdString CannotSave(const OdString& path, const std::string& reason)
{
    return OdString(L"Cannot save \"") + path + L"\": " + OdString(framework::FromUtf8(reason));
}
} // namespace

OdString CheckSaveTarget(const OdString& path)
{
    detail::SaveTarget target;
    const std::string problem = detail::InspectSaveTarget(framework::ToUtf8(path.str()), target);
    return problem.empty() ? OdString() : CannotSave(path, problem);
}

SaveResult SaveDxf(const OdDbDatabase& database, const OdString& path, const SaveOptions& options)
{
    SaveResult result;
    detail::SaveTarget target;
    std::string problem = detail::InspectSaveTarget(framework::ToUtf8(path.str()), target);
    if (problem.empty())
        problem = target.kind == detail::SaveTarget::Kind::kStream
                      ? SaveToStream(target, database, result.report)
                      : SaveToFile(target, database, options, result);
    result.ok = problem.empty();
    if (!result.ok)
        result.message = CannotSave(path, problem);
    return result;
}

WriteReport WriteDxf(const OdDbDatabase& database, TagSink& sink)
{
    WriteReport report;
    detail::WriteDocument(database, sink, report);
    return report;
}
} // namespace dxf
