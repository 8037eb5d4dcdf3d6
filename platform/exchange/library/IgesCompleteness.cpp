#include "IgesCompleteness.h"

#include <fstream>

namespace exchange
{
namespace
{
constexpr size_t kSectionColumn = 72; // column 73, counted from 0
// Both looks are bounded: a fixed-format record is 80 columns, so a few of them at the start and
// at the end tell; a file without line breaks costs no more than this.
constexpr std::streamoff kLook = 1024;

std::string TrimEnd(std::string line)
{
    while (!line.empty() &&
           (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' || line.back() == '\x1a'))
        line.pop_back();
    return line;
}

// Up to `count` bytes from `offset`.
std::string ReadAt(std::ifstream& in, std::streamoff offset, std::streamoff count)
{
    std::string bytes(static_cast<size_t>(count), '\0');
    in.clear();
    in.seekg(offset);
    in.read(bytes.data(), count);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}
} // namespace

bool IgesFileLooksComplete(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return true; // the reader reports what is wrong with it
    const std::string head = ReadAt(in, 0, kLook);
    const std::string first = TrimEnd(head.substr(0, head.find('\n')));
    // Only the fixed ASCII form ('S' start section) is checked; compressed and binary forms differ.
    if (first.size() <= kSectionColumn || first[kSectionColumn] != 'S')
        return true;

    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = size < kLook ? size : kLook;
    const std::string end = TrimEnd(ReadAt(in, size - tail, tail));
    const size_t lineStart = end.find_last_of('\n');
    const std::string last = lineStart == std::string::npos ? end : end.substr(lineStart + 1);
    return last.size() > kSectionColumn && last[kSectionColumn] == 'T';
}
} // namespace exchange
