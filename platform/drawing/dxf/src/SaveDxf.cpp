// Saving to a file: the drawing goes to a new file beside the target, which replaces the target
// only once it is complete and on disk.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "DocumentWriter.h"
#include "FileTagSink.h"
#include "drawing/OdError.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"

namespace dxf
{
namespace
{
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string reasonOf(int error)
{
    switch (error)
    {
    case EACCES:
    case EPERM:
        return "permission denied: the folder is not writable";
    case EROFS:
        return "the folder is on a read-only file system";
    case ENOSPC:
        return "the disk is full";
    case EDQUOT:
        return "the disk quota is used up";
    case ENAMETOOLONG:
        return "the name is too long";
    default:
        return std::strerror(error);
    }
}

// A new file with a name no other file has, made by us alone (O_EXCL); -1 when none can be made.
int createTemporary(const std::string& target, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const std::string base = folderOf(target) + "/." + nameOf(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        name = base + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
               std::to_string(random()) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file a symbolic link names, so that saving replaces that file and keeps the link.
std::string resolvedTarget(const std::string& target)
{
    struct stat info;
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return target;
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (!resolved)
        return target;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

class Temporary
{
public:
    ~Temporary()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.empty())
            ::unlink(name.c_str());
    }
    int fd = -1;
    std::string name;
};
} // namespace

SaveResult SaveDxf(const OdDbDatabase& database, const OdString& path)
{
    SaveResult result;
    auto fail = [&](const std::string& reason)
    {
        result.ok = false;
        result.message = OdString(L"Cannot save \"") + path + L"\": " + OdString(framework::FromUtf8(reason));
        return result;
    };
    const std::string target = resolvedTarget(framework::ToUtf8(path.str()));
    if (target.empty())
        return fail("no file name was given");

    struct stat info;
    const std::string folder = folderOf(target);
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return fail("the folder \"" + folder + "\" does not exist");
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return fail("it is a folder");

    Temporary temporary;
    temporary.fd = createTemporary(target, temporary.name);
    if (temporary.fd < 0)
    {
        temporary.name.clear();
        return fail(reasonOf(errno));
    }
    detail::FileTagSink sink(temporary.fd);
    try
    {
        detail::WriteDocument(database, sink, result.report);
    }
    catch (const OdError& error)
    {
        return fail("the drawing could not be written: " + framework::ToUtf8(error.description().str()));
    }
    catch (const std::bad_alloc&)
    {
        return fail("there is not enough memory");
    }
    if (const int error = sink.finish())
        return fail(reasonOf(error));
    // The drawing keeps the permissions the file had.
    if (exists)
        ::fchmod(temporary.fd, info.st_mode & 07777);
    if (::fsync(temporary.fd) != 0 || ::close(temporary.fd) != 0)
    {
        temporary.fd = -1;
        return fail(reasonOf(errno));
    }
    temporary.fd = -1;
    if (::rename(temporary.name.c_str(), target.c_str()) != 0)
        return fail(reasonOf(errno));
    temporary.name.clear();
    // The new name on disk too: a crash now leaves the new drawing or the old one, never none.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    result.ok = true;
    return result;
}

WriteReport WriteDxf(const OdDbDatabase& database, TagSink& sink)
{
    WriteReport report;
    detail::WriteDocument(database, sink, report);
    return report;
}
} // namespace dxf
