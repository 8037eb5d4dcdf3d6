#include "files/SaveTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/statvfs.h>
#include <unistd.h>

namespace dxf::detail
{
namespace
{
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a chain of symbolic links finally names, whether or not a file is there: a link to a
// drawing not yet made is saved as that drawing. Gives false with errno set for a loop.
bool FollowLinks(const std::string& path, std::string& followed)
{
    followed = path;
    for (int links = 0; links < kMaxLinks; ++links)
    {
        struct stat info;
        if (::lstat(followed.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::string next(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(followed.c_str(), next.data(), next.size());
        if (length < 0)
            return false;
        next.resize(static_cast<std::size_t>(length));
        followed = next.front() == '/' ? next : FolderOf(followed) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// Why a new file cannot be made in `folder`; empty when it can.
std::string FolderProblem(const std::string& folder)
{
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
        return errno == ENOENT ? "the folder \"" + folder + "\" does not exist"
                               : "the folder \"" + folder + "\" cannot be reached: " + ReasonOf(errno);
    if (!S_ISDIR(info.st_mode))
        return "\"" + folder + "\" is not a folder";
    struct statvfs volume;
    if (::statvfs(folder.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return "the folder \"" + folder + "\" is on a read-only file system";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "permission denied: the folder \"" + folder + "\" is not writable";
    return {};
}
} // namespace

std::string ReasonOf(int error)
{
    switch (error)
    {
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "the file system is read-only";
    case ENOSPC:
        return "the disk is full";
    case EDQUOT:
        return "the disk quota is used up";
    case ENAMETOOLONG:
        return "the name is too long";
    case ELOOP:
        return "too many symbolic links (a loop?)";
    case ENOTDIR:
        return "a part of the path is not a folder";
    default:
        return std::strerror(error);
    }
}

std::string InspectSaveTarget(const std::string& path, SaveTarget& target)
{
    target = SaveTarget();
    if (path.empty())
        return "no file name was given";
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
    {
        if (errno != ENOENT)
            return ReasonOf(errno);
        target.kind = SaveTarget::Kind::kNewFile;
        if (!FollowLinks(path, target.path))
            return ReasonOf(errno);
        target.folder = FolderOf(target.path);
        return FolderProblem(target.folder);
    }
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (S_ISSOCK(info.st_mode))
        return "it is a socket, not a file";
    if (S_ISBLK(info.st_mode))
        return "it is a disk device, not a file: it is not overwritten";
    if (!S_ISREG(info.st_mode))
    {
        // A pipe or a character device (/dev/null, a terminal): what is written goes to it.
        target.kind = SaveTarget::Kind::kStream;
        target.path = path;
        if (::access(path.c_str(), W_OK) != 0)
            return ReasonOf(errno);
        return {};
    }
    target.kind = SaveTarget::Kind::kFile;
    target.info = info;
    if (!FollowLinks(path, target.path))
        return ReasonOf(errno);
    target.folder = FolderOf(target.path);
    // The super-user may write any file; a file without a write permission for anyone is still
    // meant to stay as it is.
    if (::access(target.path.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0)
        return "the file is read-only";
    return FolderProblem(target.folder);
}

std::string BackupPathOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    std::string backup = path + ".bak";
    if (dot != std::string::npos && dot > nameStart)
        backup = path.substr(0, dot) + ".bak";
    // A drawing named *.bak keeps its backup beside it, not in itself.
    return backup == path ? path + ".bak" : backup;
}
} // namespace dxf::detail
