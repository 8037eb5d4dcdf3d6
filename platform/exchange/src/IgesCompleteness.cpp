#include "IgesCompleteness.h"

#include <fstream>

namespace exchange
{
namespace
{
constexpr size_t kSectionColumn = 72; // column 73, counted from 0

std::string TrimEnd(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' || line.back() == '\x1a'))
        line.pop_back();
    return line;
}
} // namespace

bool IgesFileLooksComplete(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return true; // the reader reports what is wrong with it
    std::string first;
    std::getline(in, first);
    first = TrimEnd(first);
    // Only the fixed ASCII form ('S' start section) is checked; compressed and binary forms differ.
    if (first.size() <= kSectionColumn || first[kSectionColumn] != 'S')
        return true;

    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = size < 1024 ? size : 1024;
    in.seekg(size - tail);
    std::string end(static_cast<size_t>(tail), '\0');
    in.read(end.data(), tail);
    end = TrimEnd(end);
    const size_t lineStart = end.find_last_of('\n');
    const std::string last = lineStart == std::string::npos ? end : end.substr(lineStart + 1);
    return last.size() > kSectionColumn && last[kSectionColumn] == 'T';
}
} // namespace exchange
