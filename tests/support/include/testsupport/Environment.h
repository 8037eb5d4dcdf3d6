#pragma once
// Environment variables and the settings folder that a test sets and the end of its scope restores.
#include <filesystem>
#include <optional>
#include <string>

#include "testsupport/TempFolder.h"

namespace testsupport
{
// Sets an environment variable (or removes it, for nullptr or nullopt) and restores the earlier state.
class EnvironmentGuard
{
public:
    EnvironmentGuard(std::string name, const char* value);
    EnvironmentGuard(std::string name, const std::optional<std::string>& value);
    ~EnvironmentGuard();
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// Settings ("registry") of this process in a folder of their own ($XDG_CONFIG_HOME) for the scope.
class SettingsFolderGuard
{
public:
    SettingsFolderGuard();
    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    EnvironmentGuard m_config;
};
} // namespace testsupport
