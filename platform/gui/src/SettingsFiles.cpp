#include "SettingsFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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
    return nullptr;
}

std::optional<fs::path> ConfigurationFolder()
{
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
    for (unsigned char byte : framework::ToUtf8(keyPath + L"\\"))
    {
        if (byte == '\\')
        {
            flush();
            continue;
        }
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<unsigned char>(byte - 'A' + 'a');
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == ' ' ||
                     byte == '-' || byte == '_' || byte >= 0x80;
        if (plain)
            part += static_cast<char>(byte);
        else
            AppendPercent(part, byte); // '/', '.', '%' and control characters among them
    }
    if (name.empty() || name.size() > 240)
        return std::nullopt;
    return name + ".ini";
}

std::optional<std::string> ReadSettingsText(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kLargestSettingsFile || ec)
        return std::nullopt;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return std::nullopt;
    std::string text;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0 && text.size() <= kLargestSettingsFile)
        text.append(buffer, n);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed || text.size() > kLargestSettingsFile)
        return std::nullopt;
    return text;
}

bool ReplaceSettingsText(const fs::path& file, const std::string& text)
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec && !fs::is_directory(file.parent_path()))
        return false;
    std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t written = 0; ok && written < text.size();)
    {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        written += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ok && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), file.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

std::string EncodeIniText(const std::string& text, bool name)
{
    std::string out;
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    for (size_t i = 0; i < text.size(); ++i)
    {
        auto byte = static_cast<unsigned char>(text[i]);
        bool edgeSpace = byte == ' ' && (first == std::string::npos || i < first || i > last);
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
