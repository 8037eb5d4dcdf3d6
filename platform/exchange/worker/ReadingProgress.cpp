#include "ReadingProgress.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace exchange
{
namespace
{
// Bytes this process has read so far through read() and its kin.
std::uint64_t BytesRead()
{
    std::FILE* io = std::fopen("/proc/self/io", "r");
    if (!io)
        return 0;
    char line[128];
    unsigned long long bytes = 0;
    while (std::fgets(line, sizeof line, io))
        if (std::sscanf(line, "rchar: %llu", &bytes) == 1)
            break;
    std::fclose(io);
    return bytes;
}
} // namespace

ReadingProgress::ReadingProgress(WorkerChannel& channel, std::uint64_t fileSize)
    : m_channel(channel), m_fileSize(fileSize), m_readBefore(BytesRead())
{
    m_channel.SendProgress(WorkerStage::kReading, 0.0);
    if (m_fileSize > 0)
        m_thread = std::thread([this] { Watch(); });
}

ReadingProgress::~ReadingProgress()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    m_channel.SendProgress(WorkerStage::kReading, 1.0);
}

void ReadingProgress::Watch()
{
    std::unique_lock<std::mutex> guard(m_lock);
    int sentPercent = 0;
    while (!m_wake.wait_for(guard, std::chrono::milliseconds(100), [this] { return m_stop; }))
    {
        const std::uint64_t read = BytesRead() - m_readBefore;
        const double fraction =
            read >= m_fileSize ? 1.0 : static_cast<double>(read) / static_cast<double>(m_fileSize);
        const int percent = static_cast<int>(fraction * 100.0);
        if (percent > sentPercent)
        {
            sentPercent = percent;
            m_channel.SendProgress(WorkerStage::kReading, fraction);
        }
    }
}
} // namespace exchange
