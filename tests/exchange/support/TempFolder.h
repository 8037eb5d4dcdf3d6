#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <filesystem>
#include <string>

namespace testsupport
{
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A path inside the folder (the file is not created).
    std::filesystem::path file(const std::string& name) const { return m_path / std::filesystem::u8path(name); }

private:
    std::filesystem::path m_path;
};

// Sets an environment variable for a scope and puts back what was there.
class EnvironmentGuard
{
public:
    EnvironmentGuard(std::string name, const char* value);
    ~EnvironmentGuard();
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    std::string m_name;
    bool m_hadValue;
    std::string m_oldValue;
};
} // namespace testsupport
