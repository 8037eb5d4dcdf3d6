/*
 * Each TempFolder makes a uniquely named folder when built and removes it, with its contents, when
 * destroyed. The free functions read, write and test whole files in binary mode.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dxftest
{
TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    // TMPDIR is used unless it is unset or empty; then /tmp is used.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/dxf-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    // mkdtemp replaces the XXXXXX in place, so the pattern now holds the created folder's path.
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Owner permissions are added to the folder first, so remove_all can enter it even if a test
    // took them away. Errors are ignored so the destructor never throws.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::file(const std::string& name) const
{
    return m_path + "/" + name;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives no characters, so the result is an empty string.
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    // An existing file is truncated. Binary mode writes the bytes without newline translation.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}
} // namespace dxftest
