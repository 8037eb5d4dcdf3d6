/*
 * File helpers for tests that read and write bytes exactly as given, with no newline translation.
 */
#include "testsupport/Files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport
{
// A file that is missing or unreadable yields an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces any existing content. Throws if the stream fails while opening or writing.
void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

// Writes `head`, then sets the length to `size`. The bytes past `head` read as zeros, and a
// smaller `size` cuts `head` short.
void WriteSparseFile(const std::filesystem::path& path, const std::string& head, std::uintmax_t size)
{
    WriteFile(path, head);
    std::filesystem::resize_file(path, size);
}

// Any error while checking, such as a permission error, counts as "does not exist".
bool FileExists(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}
} // namespace testsupport
