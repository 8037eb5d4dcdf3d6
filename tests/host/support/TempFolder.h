#pragma once
// Temporary folders and environment variables that a test sets and the end of its scope restores.
#include <filesystem>
#include <optional>
#include <string>

namespace tarvex_test
{
// A new empty folder under the system's temporary folder, removed with everything in it at the
// end. `label` becomes part of its name (spaces and non-ASCII letters welcome).
class TempFolder
{
public:
    explicit TempFolder(const std::string& label = "tarvex");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // A path inside the folder (UTF-8 name).
    std::filesystem::path operator/(const std::string& name) const
    {
        return m_path / std::filesystem::u8path(name);
    }

private:
    std::filesystem::path m_path;
};

// Sets an environment variable (or removes it, for nullopt) and restores the earlier value.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// Settings ("registry") of this process in a folder of their own for the scope.
class ScopedSettingsFolder
{
public:
    ScopedSettingsFolder();
    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    ScopedEnvironment m_config;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
} // namespace tarvex_test
