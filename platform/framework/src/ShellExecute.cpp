/*
 * Implements ShellExecuteW on POSIX for the "open" verb only: a URL is passed through as given,
 * while any other target is resolved against `directory` or the working folder and checked with
 * stat, and each failure is mapped to an SE_ERR code. An xdg-open found on PATH is then started
 * detached, with the target as its single argument, provided a display is set. StartDetached
 * reports success only once the opener has really been exec'd.
 */
#include "framework/Shell.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "framework/TextEncoding.h"

extern char** environ;

namespace
{
// Packs a status code into the returned handle type, going through intptr_t so that a small int
// becomes a pointer-sized value first.
HINSTANCE Result(int value)
{
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(value));
}

// "scheme:..." with a scheme of two or more letters (one letter would be a drive).
bool IsUrl(const std::wstring& text)
{
    size_t colon = text.find(L':');
    if (colon == std::wstring::npos || colon < 2 || !std::iswalpha(static_cast<wint_t>(text[0])))
        return false;
    for (size_t i = 1; i < colon; ++i)
        if (!std::iswalnum(static_cast<wint_t>(text[i])) && text[i] != L'+' && text[i] != L'-' &&
            text[i] != L'.')
            return false;
    return true;
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st
    {
    };
    // The target must be a regular file that the real user may execute, so a folder named xdg-open
    // is skipped.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The desktop's opener on PATH, or empty.
std::string FindOpener()
{
    const char* path = std::getenv("PATH");
    // An unset or empty PATH falls back to a fixed list of system folders.
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // `<=` lets a trailing colon yield one last empty entry, which is read as ".". For example,
    // "/usr/bin:" checks /usr/bin/xdg-open and then ./xdg-open.
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        std::string folder =
            folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (folder.empty())
            folder = ".";
        std::string candidate = folder + "/xdg-open";
        if (IsExecutableFile(candidate))
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Starts `program` with `argument`, detached (a grandchild, so no zombie is left and nothing waits
// for the viewer), never through a shell. True once the program is running.
bool StartDetached(const std::string& program, const std::string& argument)
{
    // Everything the children need is prepared before fork: after it only async-signal-safe calls.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
                               nullptr};
    // The child reports a failed fork or execve by writing its errno here. Close-on-exec makes a
    // successful exec close the pipe silently.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    // If /dev/null cannot be opened, the viewer simply inherits the host's stdin and stdout.
    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t child = ::fork();
    if (child < 0)
    {
        ::close(report[0]);
        ::close(report[1]);
        if (devNull >= 0)
            ::close(devNull);
        return false;
    }
    if (child == 0)
    {
        ::setsid();
        // The intermediate child exits right after this fork, so the waitpid below returns
        // promptly and the grandchild is left with no waiting parent.
        pid_t grandchild = ::fork();
        if (grandchild == 0)
        {
            if (devNull >= 0)
            {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO); // the host's output stays its own
            }
            ::execve(program.c_str(), argv.data(), environ);
            // Reached only when execve failed: the errno goes to the parent, and 127 is the exit
            // status.
            int error = errno;
            ssize_t ignored = ::write(report[1], &error, sizeof error);
            (void)ignored;
            ::_exit(127);
        }
        if (grandchild < 0)
        {
            int error = errno;
            ssize_t ignored = ::write(report[1], &error, sizeof error);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(report[1]);
    if (devNull >= 0)
        ::close(devNull);
    int status = 0;
    // Reaps the intermediate child, retrying when a signal interrupts the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    // The pipe closes without data when execve succeeded (close-on-exec).
    int error = 0;
    ssize_t n;
    // The read ends only after every write end is closed: the parent's own above, the intermediate
    // child's at _exit and the grandchild's at exec or exit.
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR)
    {
    }
    ::close(report[0]);
    // Zero bytes means end of pipe with no error reported. An errno that arrived (n > 0) or a
    // failed read counts as failure.
    return n == 0;
}
} // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR directory, int)
{
    // A null or empty file is answered as file-not-found before anything else is looked at.
    if (!file || !*file)
        return Result(SE_ERR_FNF);
    // The verb is compared case-insensitively, and a null or empty verb means open. "OPEN" is
    // accepted, while "edit" gives SE_ERR_NOASSOC.
    std::wstring action = verb ? verb : L"";
    for (auto& c : action)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (!action.empty() && action != L"open")
        return Result(SE_ERR_NOASSOC);

    std::wstring target = file;
    std::string argument = framework::ToUtf8(target);
    if (!IsUrl(target))
    {
        // The argument cannot be empty here, because an empty file was refused above. Example:
        // "a.txt" with directory "/tmp" becomes "/tmp/a.txt".
        if (argument.front() != '/')
        {
            std::string base = directory && *directory ? framework::ToUtf8(directory) : std::string();
            if (base.empty())
            {
                char cwd[4096];
                // A failing getcwd, for example when the working path is longer than the buffer,
                // is reported as path-not-found.
                if (!::getcwd(cwd, sizeof cwd))
                    return Result(SE_ERR_PNF);
                base = cwd;
            }
            argument = base + "/" + argument;
        }
        struct stat st
        {
        };
        // The stat failure is classified: EACCES gives access denied, and otherwise an existing
        // parent folder gives file-not-found, else path-not-found. "/tmp/none.txt" gives FNF and
        // "/none/a.txt" gives PNF. For "/x" the parent is empty and counts as existing.
        if (::stat(argument.c_str(), &st) != 0)
        {
            int error = errno;
            std::string folder = argument.substr(0, argument.find_last_of('/'));
            struct stat dir
            {
            };
            bool folderExists = folder.empty() || (::stat(folder.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode));
            return Result(error == EACCES ? SE_ERR_ACCESSDENIED : folderExists ? SE_ERR_FNF : SE_ERR_PNF);
        }
    }
    std::string opener = FindOpener();
    // With no opener or no X or Wayland display, nothing could show the target, so it is reported
    // as having no association.
    if (opener.empty() || !HasDisplay())
        return Result(SE_ERR_NOASSOC);
    if (!StartDetached(opener, argument))
        return Result(SE_ERR_NOASSOC);
    return Result(42); // any value above 32 means success
}
