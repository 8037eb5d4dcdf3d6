#include "dxf/DrawingLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "framework/TextEncoding.h"

namespace dxf
{
namespace
{
// How often a waiter looks again: a holder that lets go is followed within a blink.
constexpr std::chrono::milliseconds kLookAgain(50);

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

DrawingLock DrawingLock::Take(const OdString& path, std::chrono::milliseconds wait)
{
    const std::string file = framework::ToUtf8(path.str());
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;)
    {
        // Only a regular file is opened: opening a device can have effects of its own.
        struct stat named;
        if (::stat(file.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
            return DrawingLock();
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return DrawingLock();
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EWOULDBLOCK &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(kLookAgain);
        if (locked != 0)
        {
            DrawingLock none;
            none.m_busy = errno == EWOULDBLOCK;
            ::close(fd);
            return none;
        }
        // The holder before may have saved the drawing as a new file under the name: that one
        // is the drawing now.
        struct stat opened;
        if (::fstat(fd, &opened) == 0 && ::stat(file.c_str(), &named) == 0 && SameFile(opened, named))
        {
            DrawingLock lock;
            lock.m_fd = fd;
            return lock;
        }
        ::close(fd);
    }
}

DrawingLock::DrawingLock(DrawingLock&& other) noexcept : m_fd(other.m_fd), m_busy(other.m_busy)
{
    other.m_fd = -1;
}

DrawingLock& DrawingLock::operator=(DrawingLock&& other) noexcept
{
    if (this != &other)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_busy = other.m_busy;
        other.m_fd = -1;
    }
    return *this;
}

DrawingLock::~DrawingLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
} // namespace dxf
