/*
 * Creates a uniquely named folder under the system temporary folder with mkdtemp, which fills in
 * the six X characters, and deletes the folder with everything in it on destruction.
 * EnvironmentGuard sets or unsets one variable and, when it goes out of scope, restores the
 * earlier value or its absence.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testsupport
{
TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Owner permissions go back on first so that remove_all can also delete a folder a test made
    // unreadable or unwritable. Errors land in `ignored` so that the destructor never throws.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
}

EnvironmentGuard::EnvironmentGuard(std::string name, const char* value) : m_name(std::move(name))
{
    const char* old = std::getenv(m_name.c_str());
    m_hadValue = old != nullptr;
    if (old)
        m_oldValue = old;
    if (value)
        ::setenv(m_name.c_str(), value, 1);
    else
        ::unsetenv(m_name.c_str());
}

EnvironmentGuard::~EnvironmentGuard()
{
    if (m_hadValue)
        ::setenv(m_name.c_str(), m_oldValue.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}
} // namespace testsupport
