#include "TemporaryStlFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/RuntimeLibrary.h"
#include "framework/SignalCleanup.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace brelix
{
namespace
{
constexpr char kFolderPattern[] = "QVLTemp-XXXXXX";

// The process's private folders: one per parent folder asked for (the environment may name
// another between imports), each removed at exit and on the signals.
class PrivateFolders
{
public:
    ~PrivateFolders()
    {
        for (const Folder& folder : m_folders)
        {
            if (folder.madeBy != ::getpid())
                continue; // a forked child ending: the folder is its parent's
            ::rmdir(folder.path.c_str());
            framework::RemoveCleanup(folder.cleanup);
        }
    }

    // The private folder inside `parent`, made on first use; empty, with `error` set, when it
    // cannot be made.
    std::string In(const std::string& parent, std::string& error)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_folders.begin(); it != m_folders.end(); ++it)
        {
            if (it->parent != parent)
                continue;
            if (StillOurs(it->path))
                return it->path;
            // Removed (or replaced) behind our back, say by a cleaner of old temporary files.
            framework::RemoveCleanup(it->cleanup);
            m_folders.erase(it);
            break;
        }
        std::string path = parent;
        if (path.back() != '/')
            path += '/';
        path += kFolderPattern;
        if (!::mkdtemp(path.data())) // mode 0700
        {
            error = std::strerror(errno);
            return std::string();
        }
        m_folders.push_back(Folder{parent, path, framework::AddCleanupFolder(path), ::getpid()});
        return path;
    }

private:
    struct Folder
    {
        std::string parent;
        std::string path;
        int cleanup;
        pid_t madeBy;
    };

    static bool StillOurs(const std::string& path)
    {
        struct stat status
        {
        };
        return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
               status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
    }

    std::mutex m_mutex;
    std::vector<Folder> m_folders;
};

PrivateFolders& Folders()
{
    static PrivateFolders folders;
    return folders;
}

std::atomic<unsigned long> g_lastNumber{0};
} // namespace

CString TemporaryStlFile::Folder()
{
    const wchar_t* temp = _wgetenv(L"temp");
    if (temp && *temp)
        return CString(temp);
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir && *tmpdir)
        return CString(framework::FromUtf8(tmpdir));
    return CString(L"/tmp");
}

TemporaryStlFile::TemporaryStlFile()
{
    const CString folder = Folder();
    std::string reason;
    const std::string privateFolder = Folders().In(framework::ToUtf8(folder), reason);
    if (privateFolder.empty())
    {
        m_error = CString(framework::FormatWide(L"Unable to create a temporary file in %s (%hs)",
                                                folder.GetString(), reason.c_str()));
        return;
    }
    m_file = privateFolder + "/shape-" + std::to_string(++g_lastNumber) + ".stl";
    m_path = CString(framework::FromUtf8(m_file));
    m_cleanup = framework::AddCleanupFile(m_file);
}

TemporaryStlFile::~TemporaryStlFile()
{
    if (!m_file.empty())
        ::unlink(m_file.c_str());
    framework::RemoveCleanup(m_cleanup);
}
} // namespace brelix
