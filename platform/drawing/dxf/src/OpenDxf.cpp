// Opening a file: its whole text is read, then turned into a new drawing.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "DocumentReader.h"
#include "KeptDrawing.h"
#include "FileBuffer.h"
#include "dxf/DxfFile.h"
#include "framework/TextEncoding.h"

namespace dxf
{
namespace
{
// Maps the errno left by open or by reading the file to a message for the user; any code not
// listed falls back to the system's own text from strerror.
std::string reasonOf(int error)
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

} // namespace

OpenResult OpenDxf(const OdString& path)
{
    OpenResult result;
    // Each failure clears the drawing and puts the path in front of the reason; the lambda returns
    // a copy of the result, so a caller only ever sees the drawing or a message.
    auto fail = [&](const OdString& reason)
    {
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
    auto content = std::make_unique<detail::FileBuffer>();
    const bool read = content->readAll(fd);
    // errno is saved here because the close that follows may overwrite it before the failed read
    // is reported.
    const int error = errno;
    ::close(fd);
    if (!read)
        return fail(framework::FromUtf8(reasonOf(error)));
    const std::string_view text = content->content();
    // Moving the unique_ptr leaves the buffer object where it is, so the view taken just before
    // still points into it; the buffer is handed over together with the text.
    result = detail::ReadDocument(text, std::move(content));
    if (!result.database.isNull())
        return result;
    // A failed read's own message gets the same "Cannot open" prefix as the failures above.
    return fail(result.message);
}

bool SavingLosesSomething(const OdDbDatabase& database)
{
    const detail::KeptDrawing* kept = detail::KeptDrawing::of(database);
    return kept && kept->lost;
}

OpenResult ReadDxf(std::string_view content)
{
    // Unlike OpenDxf, no buffer is handed over and no prefix is added to a failure.
    return detail::ReadDocument(content);
}
} // namespace dxf
