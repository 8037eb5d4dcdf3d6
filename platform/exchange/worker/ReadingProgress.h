#pragma once
// Progress of OpenCASCADE's parsing of a file, which reports none: while alive, a thread watches
// how many bytes the process has read (/proc/self/io) against the file's size and sends that share.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "WorkerChannel.h"

namespace exchange
{
class ReadingProgress
{
public:
    ReadingProgress(WorkerChannel& channel, std::uint64_t fileSize);
    ~ReadingProgress();
    ReadingProgress(const ReadingProgress&) = delete;
    ReadingProgress& operator=(const ReadingProgress&) = delete;

private:
    void Watch();

    WorkerChannel& m_channel;
    std::uint64_t m_fileSize;
    std::uint64_t m_readBefore;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
} // namespace exchange
