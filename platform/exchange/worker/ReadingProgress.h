#pragma once
// Progress of OpenCASCADE's parsing of a file, which reports none: the reading's start and end
// are sent, and in between the library watches how many bytes this process reads (ReadingWatch.h).
#include <cstdint>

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
    WorkerChannel& m_channel;
};
} // namespace exchange
