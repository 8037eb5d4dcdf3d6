#include "TemporaryFile.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <unistd.h>

#include "framework/SignalCleanup.h"

namespace dxf::detail
{
namespace
{
constexpr int kAttempts = 100;

std::string randomName(const std::string& folder)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
    std::string name = folder + "/.~dxf";
    for (int i = 0; i < 6; ++i)
        name += kLetters[pick(random)];
    return name;
}

// The name `make` succeeded with, trying fresh names in `folder`; empty (errno says why) when it
// fails for another reason than a name already taken, or when every name tried was taken.
template <class Make> std::string underFreshName(const std::string& folder, Make make)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        std::string name = randomName(folder);
        if (make(name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

// A stop between making the file and registering it would leave it behind: the signals that
// remove registered files wait until both are done.
class StopSignalsHeld
{
public:
    StopSignalsHeld()
    {
        sigset_t stops;
        sigemptyset(&stops);
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&stops, signal);
        ::pthread_sigmask(SIG_BLOCK, &stops, &m_previous);
    }
    ~StopSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t m_previous{};
};
} // namespace

TemporaryFile TemporaryFile::Create(const std::string& folder)
{
    TemporaryFile file;
    const StopSignalsHeld held;
    int fd = -1;
    file.m_name = underFreshName(folder,
                                 [&](const std::string& name)
                                 {
                                     // 0666 as any new file: the umask and a default ACL of the
                                     // folder then apply.
                                     fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                                     return fd >= 0;
                                 });
    if (!file.m_name.empty())
    {
        file.m_fd = fd;
        file.registerCleanup();
    }
    return file;
}

TemporaryFile TemporaryFile::LinkTo(const std::string& existing, const std::string& folder)
{
    TemporaryFile file;
    const StopSignalsHeld held;
    file.m_name = underFreshName(folder, [&](const std::string& name)
                                 { return ::link(existing.c_str(), name.c_str()) == 0; });
    if (!file.m_name.empty())
        file.registerCleanup();
    return file;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : m_fd(other.m_fd), m_cleanup(other.m_cleanup), m_name(std::move(other.m_name))
{
    other.m_fd = -1;
    other.m_cleanup = -1;
    other.m_name.clear();
}

TemporaryFile::~TemporaryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_name.empty())
        ::unlink(m_name.c_str());
    framework::RemoveCleanup(m_cleanup);
}

void TemporaryFile::registerCleanup()
{
    m_cleanup = framework::AddCleanupFile(m_name);
}

int TemporaryFile::syncAndClose()
{
    const int fd = m_fd;
    m_fd = -1;
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    if (::close(fd) != 0 && synced)
        return errno;
    return synced ? 0 : syncError;
}

int TemporaryFile::renameTo(const std::string& path)
{
    if (::rename(m_name.c_str(), path.c_str()) != 0)
        return errno;
    m_name.clear();
    framework::RemoveCleanup(m_cleanup);
    m_cleanup = -1;
    return 0;
}
} // namespace dxf::detail
