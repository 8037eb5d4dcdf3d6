#pragma once
// Whole files as bytes.
#include <filesystem>
#include <string>

namespace testsupport
{
// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with `bytes`; throws when it cannot be written.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
bool FileExists(const std::filesystem::path& path);
} // namespace testsupport
