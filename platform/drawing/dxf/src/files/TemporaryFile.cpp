#include "files/TemporaryFile.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/SignalCleanup.h"

namespace dxf::detail
{
namespace
{
constexpr int kAttempts = 100;
constexpr std::string_view kPrefix = ".~dxf";
constexpr std::size_t kLetterCount = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kLetterKinds = sizeof(kLetters) - 1;

std::string RandomName(const std::string& folder)
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetterKinds - 1);
    std::string name = folder + "/" + std::string(kPrefix);
    for (std::size_t i = 0; i < kLetterCount; ++i)
        name += kLetters[pick(random)];
    return name;
}

// The letters of the file whose inode number is `inode`: its bits mixed (SplitMix64's finaliser),
// so that files made one after another differ in all of them. One name in 62^6 has the letters
// of the file it names by chance.
std::string InodeLetters(std::uint64_t inode)
{
    std::uint64_t bits = inode + 0x9e3779b97f4a7c15ull;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9ull;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebull;
    bits ^= bits >> 31;
    std::string letters;
    for (std::size_t i = 0; i < kLetterCount; ++i, bits /= kLetterKinds)
        letters += kLetters[bits % kLetterKinds];
    return letters;
}

// Renames without replacing a file that has the name; 0 or the errno.
int RenameNew(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without that rename: a second name, then the first one goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

// Whether the file `name` of the folder open as `folder` was left by a writer of ours that is gone.
// The lock taken to tell is kept until `fd` is closed.
bool IsAbandoned(int folder, const char* name, int fd)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
           std::string_view(name).substr(kPrefix.size()) == InodeLetters(opened.st_ino) &&
           ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
           // Still the name of the file locked.
           ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

// The name `make` succeeded with, trying fresh names in `folder`; empty (errno says why) when it
// fails for another reason than a name already taken, or when every name tried was taken.
template <class Make> std::string UnderFreshName(const std::string& folder, Make make)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        std::string name = RandomName(folder);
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
    file.m_name = UnderFreshName(folder,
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
        file.nameByInode(folder);
    }
    return file;
}

void TemporaryFile::RemoveAbandoned(const std::string& folder)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing))
    {
        const std::string_view name = entry->d_name;
        if (name.size() != kPrefix.size() + kLetterCount || name.substr(0, kPrefix.size()) != kPrefix ||
            (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN))
            continue;
        const int fd =
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (IsAbandoned(folderFd, entry->d_name, fd))
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(listing);
}

// The lock comes before the name: a file named by its inode is never without its writer's lock
// while the writer lives. Where the file system takes no lock, or the name is taken, the file
// keeps its random name and is left alone by later saves.
void TemporaryFile::nameByInode(const std::string& folder)
{
    struct stat info;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(m_fd, &info) != 0)
        return;
    const std::string named = folder + "/" + std::string(kPrefix) + InodeLetters(info.st_ino);
    if (named == m_name || RenameNew(m_name, named) != 0)
        return;
    framework::RemoveCleanup(m_cleanup);
    m_name = named;
    registerCleanup();
}

TemporaryFile TemporaryFile::LinkTo(const std::string& existing, const std::string& folder)
{
    TemporaryFile file;
    const StopSignalsHeld held;
    file.m_name = UnderFreshName(folder, [&](const std::string& name)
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

// The name goes before the lock: a later save never finds it unlocked while this writer lives.
TemporaryFile::~TemporaryFile()
{
    if (!m_name.empty())
        ::unlink(m_name.c_str());
    if (m_fd >= 0)
        ::close(m_fd);
    framework::RemoveCleanup(m_cleanup);
}

void TemporaryFile::registerCleanup()
{
    m_cleanup = framework::AddCleanupFile(m_name);
}

int TemporaryFile::sync()
{
    return ::fsync(m_fd) == 0 ? 0 : errno;
}

// Closed after the rename, so that the file keeps its lock while it has its temporary name. A
// close that fails after a flush that succeeded loses nothing.
int TemporaryFile::renameTo(const std::string& path)
{
    if (::rename(m_name.c_str(), path.c_str()) != 0)
        return errno;
    m_name.clear();
    framework::RemoveCleanup(m_cleanup);
    m_cleanup = -1;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return 0;
}
} // namespace dxf::detail
