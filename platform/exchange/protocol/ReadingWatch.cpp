/*
 * Reads a process's running count of bytes read from /proc, and turns its growth since a starting
 * count into a share of a file's size, given at most once for each whole percent.
 */
#include "ReadingWatch.h"

#include <cstdio>
#include <string>

namespace exchange
{
std::optional<std::uint64_t> BytesReadBy(pid_t pid)
{
    const std::string path = pid == 0 ? "/proc/self/io" : "/proc/" + std::to_string(pid) + "/io";
    std::FILE* io = std::fopen(path.c_str(), "r");
    if (!io)
        return std::nullopt;
    std::optional<std::uint64_t> read;
    char line[128];
    while (std::fgets(line, sizeof line, io))
    {
        unsigned long long bytes = 0;
        // The first "rchar" line is taken, and the lines after it are not read.
        if (std::sscanf(line, "rchar: %llu", &bytes) == 1)
        {
            read = bytes;
            break;
        }
    }
    std::fclose(io);
    return read;
}

void ReadingWatch::Start(std::uint64_t fileSize, std::uint64_t readBefore)
{
    m_active = fileSize > 0;
    m_fileSize = fileSize;
    m_readBefore = readBefore;
    m_percent = 0;
}

std::optional<double> ReadingWatch::Advance(std::uint64_t readNow)
{
    if (!m_active || readNow <= m_readBefore)
        return std::nullopt;
    // For example, with 1000 bytes read before, 6000 now and a file of 10000 bytes, 5000 bytes
    // give 0.5, which is 50 percent; any growth past the file's size gives 1.0.
    const std::uint64_t read = readNow - m_readBefore;
    const double fraction =
        read >= m_fileSize ? 1.0 : static_cast<double>(read) / static_cast<double>(m_fileSize);
    const int percent = static_cast<int>(fraction * 100.0);
    if (percent <= m_percent)
        return std::nullopt;
    m_percent = percent;
    return fraction;
}
} // namespace exchange
