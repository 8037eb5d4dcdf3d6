/*
 * Checks before any reading that a path names a non-empty regular file this process can open,
 * turning each failure into a user-facing reason. The order is stat to classify the path, an open
 * test for permission, then the size check.
 */
#include "InputFileCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "UnreadableFile.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace exchange
{
namespace
{
// Maps the errno left by stat or open to a reason. ENOENT and ENOTDIR both mean a part of the path
// is missing; any other code gets the generic wording.
const wchar_t* ReasonOf(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR:
        return L"the file does not exist";
    case EACCES:
    case EPERM:
        return L"permission denied";
    case ENAMETOOLONG:
        return L"the path is too long";
    case ELOOP:
        return L"the path has too many symbolic links";
    default:
        return L"the file cannot be opened";
    }
}
} // namespace

CString CheckInputFile(const CString& path)
{
    if (path.IsEmpty())
        return CString(L"Unable to read file: no file name was given");
    const std::string file = framework::ToUtf8(path);
    struct stat info
    {
    };
    if (::stat(file.c_str(), &info) != 0)
        return UnreadableFile(path, ReasonOf(errno));
    if (S_ISDIR(info.st_mode))
        return UnreadableFile(path, L"it is a folder, not a file");
    if (!S_ISREG(info.st_mode))
        return UnreadableFile(path, L"it is not a regular file");
    // A successful stat does not prove read permission. Opening read-only and closing at once
    // does, without reading anything.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return UnreadableFile(path, ReasonOf(errno));
    ::close(fd);
    if (info.st_size == 0)
        return UnreadableFile(path, L"the file is empty");
    return CString();
}
} // namespace exchange
