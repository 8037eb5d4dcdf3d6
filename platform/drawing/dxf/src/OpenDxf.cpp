// Opening a file: its whole text is read, then turned into a new drawing.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "DocumentReader.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"

namespace dxf
{
namespace
{
std::string reasonOf(int error)
{
    switch (error)
    {
    case ENOENT: return "the file does not exist";
    case EACCES:
    case EPERM: return "permission denied: the file is not readable";
    case EISDIR: return "it is a folder";
    case ENAMETOOLONG: return "the name is too long";
    default: return std::strerror(error);
    }
}

// The whole file; false with errno set when it cannot be read.
bool readWhole(int fd, std::string& content)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
    {
        errno = EISDIR;
        return false;
    }
    content.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == content.size())
            content.resize(content.size() + (1 << 16));
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return true;
}
} // namespace

OpenResult OpenDxf(const OdString& path)
{
    OpenResult result;
    auto fail = [&](const OdString& reason) {
        result.database = nullptr;
        result.message = OdString(L"Cannot open \"") + path + L"\": " + reason;
        return result;
    };
    const std::string name = framework::ToUtf8(path.str());
    if (name.empty())
        return fail(L"no file name was given");
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(framework::FromUtf8(reasonOf(errno)));
    std::string content;
    bool read = false;
    int error = 0;
    try
    {
        read = readWhole(fd, content);
        error = errno;
    }
    catch (const std::bad_alloc&)
    {
        error = ENOMEM;
    }
    ::close(fd);
    if (!read)
        return fail(framework::FromUtf8(reasonOf(error)));
    result = detail::ReadDocument(content);
    if (!result.database.isNull())
        return result;
    return fail(result.message);
}

OpenResult ReadDxf(std::string_view content) { return detail::ReadDocument(content); }
} // namespace dxf
