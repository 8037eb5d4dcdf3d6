/*
 * TempFolder makes a unique folder and deletes it at the end, ScopedEnvironment sets a variable
 * and puts the old state back, ScopedSettingsFolder combines both for XDG_CONFIG_HOME, and
 * ReadFile and WriteFile move whole files as raw bytes.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tarvex_test
{
TempFolder::TempFolder(const std::string& label)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (label + "-XXXXXX")).string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    m_path = name.data();
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : m_name(std::move(name))
{
    // The earlier value is read before anything changes; an unset variable leaves m_previous
    // empty, so the destructor removes it again.
    if (const char* previous = std::getenv(m_name.c_str()))
        m_previous = previous;
    if (value)
        ::setenv(m_name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_previous)
        ::setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

ScopedSettingsFolder::ScopedSettingsFolder()
    : m_folder("tarvex-settings"), m_config("XDG_CONFIG_HOME", m_folder.path().string())
{
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // The stream state after writing covers a file that could not be opened as well as a failed
    // write.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}
} // namespace tarvex_test
