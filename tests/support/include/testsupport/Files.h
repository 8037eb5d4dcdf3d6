#pragma once
// Whole files as bytes.
#include <cstdint>
#include <filesystem>
#include <string>

namespace testsupport
{
// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with `bytes`; throws when it cannot be written.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// Replaces the file with `head` followed by zero bytes up to `size` in all, stored sparse: a file
// of gigabytes for a test costs no disk. Throws when it cannot be written.
void WriteSparseFile(const std::filesystem::path& path, const std::string& head, std::uintmax_t size);
bool FileExists(const std::filesystem::path& path);
} // namespace testsupport
