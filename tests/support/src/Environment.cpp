/*
 * EnvironmentGuard sets or removes one environment variable for its lifetime, and puts back the
 * earlier value, or its absence, when destroyed. SettingsFolderGuard points XDG_CONFIG_HOME at a
 * temporary folder of its own.
 */
#include "testsupport/Environment.h"

#include <cstdlib>

namespace testsupport
{
// A null `value` removes the variable instead of setting it.
EnvironmentGuard::EnvironmentGuard(std::string name, const char* value)
    : EnvironmentGuard(std::move(name), value ? std::optional<std::string>(value) : std::nullopt)
{
}

EnvironmentGuard::EnvironmentGuard(std::string name, const std::optional<std::string>& value)
    : m_name(std::move(name))
{
    // The earlier value is copied into m_previous before setenv or unsetenv changes the
    // environment.
    if (const char* previous = std::getenv(m_name.c_str()))
        m_previous = previous;
    if (value)
        ::setenv(m_name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

// If the variable was not set before the guard was made, it is removed rather than set to empty.
EnvironmentGuard::~EnvironmentGuard()
{
    if (m_previous)
        ::setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

// m_config's initializer reads m_folder's path, so m_folder must be constructed first.
SettingsFolderGuard::SettingsFolderGuard()
    : m_folder("tarvex-settings"), m_config("XDG_CONFIG_HOME", m_folder.path().string())
{
}
} // namespace testsupport
