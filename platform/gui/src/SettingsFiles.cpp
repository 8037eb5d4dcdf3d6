/*
 * Maps registry roots and key paths to INI files under the user's configuration folder. A file is
 * read only when it is a regular file of at most 1 MiB. Writes replace a file through a temporary
 * file and a rename. Names and values are percent-encoded, so key separators, dots, INI syntax and
 * edge spaces survive a file name or an INI line. When files cannot be made in a folder,
 * FolderProblem climbs to the nearest existing folder to say why.
 */
#include "SettingsFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/TextEncoding.h"

namespace fs = std::filesystem;

namespace qvlgui
{
namespace
{
// 1 << 20 bytes, that is 1 MiB; larger settings files are refused.
constexpr std::uintmax_t kLargestSettingsFile = 1 << 20;

const char* RootName(HKEY root)
{
    if (root == HKEY_CURRENT_USER)
        return "HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE)
        return "HKEY_LOCAL_MACHINE";
    if (root == HKEY_CLASSES_ROOT)
        return "HKEY_CLASSES_ROOT";
    if (root == HKEY_USERS)
        return "HKEY_USERS";
    // Any other handle has no folder, so RootFolder returns nullopt for it.
    return nullptr;
}

std::optional<fs::path> ConfigurationFolder()
{
    // A variable holding a relative path is ignored. The password database is the last resort.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return fs::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return fs::path(home) / ".config";
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        return fs::path(user->pw_dir) / ".config";
    return std::nullopt;
}

// "a named pipe", "a folder", ...: what a settings file turned out to be instead.
const char* KindOfFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

// Writes the byte as '%' and two upper-case hex digits; '.' (0x2E) becomes "%2E".
void AppendPercent(std::string& out, unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 15];
}
} // namespace

std::optional<fs::path> RootFolder(HKEY root)
{
    const char* name = RootName(root);
    std::optional<fs::path> config = ConfigurationFolder();
    if (!name || !config)
        return std::nullopt;
    return *config / "quorvel-registry" / name;
}

std::optional<std::string> KeyFileName(const std::wstring& keyPath)
{
    std::string name;
    std::string part;
    auto flush = [&]()
    {
        if (part.empty())
            return;
        if (!name.empty())
            name += '.';
        name += part;
        part.clear();
    };
    // A trailing backslash makes the loop flush the last part like the others, and flush drops
    // empty parts. For example, "Software\\My.App" gives "software.my%2Eapp.ini".
    for (unsigned char byte : framework::ToUtf8(keyPath + L"\\"))
    {
        if (byte == '\\')
        {
            flush();
            continue;
        }
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<unsigned char>(byte - 'A' + 'a');
        // Bytes from 0x80 up, the pieces of multibyte UTF-8 characters, are kept. Every other byte
        // outside these is encoded, so a '.' inside a part never looks like the separator.
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == ' ' ||
                     byte == '-' || byte == '_' || byte >= 0x80;
        if (plain)
            part += static_cast<char>(byte);
        else
            AppendPercent(part, byte); // '/', '.', '%' and control characters among them
    }
    // The limit of 240 applies before ".ini" is added.
    if (name.empty() || name.size() > 240)
        return std::nullopt;
    return name + ".ini";
}

std::optional<std::string> ReadSettingsText(const fs::path& file, std::string& problem)
{
    problem.clear();
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        // A missing file or a missing folder on the path means there are no settings, so problem
        // stays empty.
        if (errno != ENOENT && errno != ENOTDIR)
            problem = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat info
    {
    };
    // fstat works on the open descriptor, so the file that is checked is the same file that is
    // read.
    if (::fstat(fd, &info) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        problem = std::string("it is ") + KindOfFile(info.st_mode) + ", not a regular file";
    else if (static_cast<std::uintmax_t>(info.st_size) > kLargestSettingsFile)
        problem = "it holds " + std::to_string(info.st_size) + " bytes, more than settings ever take (" +
                  std::to_string(kLargestSettingsFile) + ")";
    else
    {
        text.emplace();
        char buffer[8192];
        for (;;)
        {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A read interrupted by a signal is retried.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                problem = std::strerror(errno);
            if (n <= 0)
                break;
            text->append(buffer, static_cast<size_t>(n));
            // The size is checked again while reading, because the file can grow after fstat.
            if (text->size() > kLargestSettingsFile)
            {
                problem = "it holds more bytes than settings ever take (" +
                          std::to_string(kLargestSettingsFile) + ")";
                break;
            }
        }
        // Any failure drops the partial text, so the caller gets the whole file or nullopt.
        if (!problem.empty())
            text.reset();
    }
    ::close(fd);
    return text;
}

std::string FolderProblem(const fs::path& folder, int error)
{
    std::error_code ec;
    fs::path existing = folder;
    // Climbs toward the root until a path exists.
    while (!fs::exists(existing, ec) && existing.has_relative_path())
        existing = existing.parent_path();
    if (!fs::is_directory(existing, ec))
        return existing.string() + " is not a folder";
    // Creating a file needs both write and search permission on the folder.
    if (::access(existing.c_str(), W_OK | X_OK) != 0)
        return existing.string() + ": " + std::strerror(errno);
    return folder.string() + ": " + std::strerror(error);
}

std::string ReplaceSettingsText(const fs::path& file, const std::string& text)
{
    const fs::path folder = file.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An error from create_directories counts only when the folder is still not a directory
    // afterwards.
    if (ec && !fs::is_directory(folder, ec))
        return FolderProblem(folder, ENOTDIR);
    // The temporary file is hidden and sits in the same folder, so the rename stays within one
    // file system. mkstemp replaces the six X's.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return FolderProblem(folder, errno);
    int error = 0;
    for (size_t written = 0; error == 0 && written < text.size();)
    {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes would loop forever, so it counts as EIO.
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            written += static_cast<size_t>(n);
    }
    // Mode 0600 leaves the file to its owner alone. fsync brings the content to disk before the
    // rename makes it visible.
    if (error == 0 && (::fchmod(fd, 0600) != 0 || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // On any failure the temporary file is removed and the old file is left untouched.
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) == 0)
        return std::string();
    if (error == 0)
        error = errno;
    ::unlink(temporary.c_str());
    return std::strerror(error);
}

std::string EncodeIniText(const std::string& text, bool name)
{
    std::string out;
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    for (size_t i = 0; i < text.size(); ++i)
    {
        auto byte = static_cast<unsigned char>(text[i]);
        // Only leading and trailing spaces are encoded: " a b " becomes "%20a b%20". A text made
        // only of spaces has every space encoded.
        bool edgeSpace = byte == ' ' && (first == std::string::npos || i < first || i > last);
        // '%' is always encoded, so decoding cannot mistake plain text for an escape. INI syntax
        // characters matter only in names.
        bool special = byte == '%' || byte < 0x20 || byte == 0x7F ||
                       (name && (byte == '=' || byte == '[' || byte == ']' || byte == ';' || byte == '#'));
        if (edgeSpace || special)
            AppendPercent(out, byte);
        else
            out += static_cast<char>(byte);
    }
    return out;
}

std::string DecodeIniText(const std::string& text)
{
    auto hex = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A '%' without two hex digits after it is kept as it is; "%2E" at the very end still
        // decodes to '.'.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0)
        {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}
} // namespace qvlgui
