#pragma once
// The readers of files take a path: each input is written to one file of a private folder of
// this process (removed at exit), named with the extension the reader expects.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing
{
// The path of the file now holding `data`.
std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& extension);
} // namespace fuzzing
