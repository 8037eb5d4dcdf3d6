/*
 * Creates a uniquely named temporary folder under the system temp directory and deletes it, with
 * its contents, when the object is destroyed; all errors during cleanup are ignored.
 */
#include "testsupport/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testsupport
{
TempFolder::TempFolder(const std::string& label)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / std::filesystem::u8path(label + "-XXXXXX")).string();
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern then holds the created path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // Tests take permissions away to provoke failures; give them back so everything goes.
    std::error_code ignored;
    // Each subdirectory regains owner rights so that remove_all can enter it; symlinks are skipped
    // so their targets stay untouched.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    // The iterator lists only what is inside, so the root is handled separately.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}
} // namespace testsupport
