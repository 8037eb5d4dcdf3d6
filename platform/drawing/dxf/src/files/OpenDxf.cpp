// Opening a file: a look at its start refuses what is no DXF text; otherwise its whole text is
// read, then turned into a new drawing.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "dxf/DxfFile.h"
#include "files/FileBuffer.h"
#include "framework/TextEncoding.h"
#include "kept/KeptDrawing.h"
#include "read/DocumentReader.h"

namespace dxf
{
namespace
{
std::string WhyNotReadable(int error)
{
    switch (error)
    {
    case ENOENT:
        return "the file does not exist";
    case EACCES:
    case EPERM:
        return "permission denied: the file is not readable";
    case EISDIR:
        return "it is a folder";
    case ENAMETOOLONG:
        return "the name is too long";
    default:
        return std::strerror(error);
    }
}

// Why a file of this type cannot be a drawing; empty for a regular file or a folder (whose own
// reason comes when it is read).
std::string RefusalOfType(mode_t mode)
{
    if (S_ISREG(mode) || S_ISDIR(mode))
        return std::string();
    const char* kind = S_ISFIFO(mode)   ? "a named pipe (FIFO)"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "not a file";
    return std::string("it is not a regular file but ") + kind;
}

// The first bytes of the file, without moving its offset; false with errno set when they cannot
// be read.
bool ReadHead(int fd, std::string& head)
{
    head.resize(detail::kStartLook);
    std::size_t size = 0;
    while (size < head.size())
    {
        const ssize_t got = ::pread(fd, head.data() + size, head.size() - size, static_cast<off_t>(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    head.resize(size);
    return true;
}

// Reads the open file whole into `content`; the reason when it is refused or cannot be read.
std::string ReadDrawingFile(int fd, detail::FileBuffer& content)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return WhyNotReadable(errno);
    const std::string refused = RefusalOfType(info.st_mode);
    if (!refused.empty())
        return refused;
    if (S_ISREG(info.st_mode))
    {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        std::string head;
        if (!ReadHead(fd, head))
            return WhyNotReadable(errno);
        // A shorter file is looked at the same way once read.
        if (head.size() == detail::kStartLook)
        {
            const std::string noDxf = detail::RefusalOfStart(head);
            if (!noDxf.empty())
                return noDxf;
        }
    }
    if (!content.readAll(fd))
        return WhyNotReadable(errno);
    return std::string();
}
} // namespace

OpenResult OpenDxf(const OdString& path)
{
    OpenResult result;
    auto fail = [&](const OdString& reason)
    {
        result.database = nullptr;
        result.message = OdString(L"Cannot open \"") + path + L"\": " + reason;
        return result;
    };
    const std::string name = framework::ToUtf8(path.str());
    if (name.empty())
        return fail(L"no file name was given");
    // A pipe or a device would block the open or the reading, or never end: refused by its type
    // before it is opened, and again once open (without waiting) in case the name changed between.
    struct stat info;
    if (::stat(name.c_str(), &info) == 0 && !RefusalOfType(info.st_mode).empty())
        return fail(framework::FromUtf8(RefusalOfType(info.st_mode)));
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(framework::FromUtf8(WhyNotReadable(errno)));
    auto content = std::make_unique<detail::FileBuffer>();
    const std::string refused = ReadDrawingFile(fd, *content);
    ::close(fd);
    if (!refused.empty())
        return fail(framework::FromUtf8(refused));
    const std::string_view text = content->content();
    result = detail::ReadDocument(text, std::move(content));
    if (!result.database.isNull())
        return result;
    return fail(result.message);
}

bool SavingLosesSomething(const OdDbDatabase& database)
{
    const detail::KeptDrawing* kept = detail::KeptDrawing::of(database);
    return kept && kept->lost;
}

OpenResult ReadDxf(std::string_view content)
{
    return detail::ReadDocument(content);
}
} // namespace dxf
