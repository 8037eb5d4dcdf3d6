#pragma once
// How far a worker's reader has got through its file. OpenCASCADE's parsing reports no progress,
// and a thread of the worker's own to watch it would make every allocation of the worker take a
// lock: so the worker says where its reading starts (kReadingFile), and the library, which waits
// meanwhile, looks at how many bytes the worker has read (/proc/PID/io) against the file's size.
#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace exchange
{
// Bytes the process has read so far through read() and its kin (this process for 0); nothing
// where the system does not tell.
std::optional<std::uint64_t> BytesReadBy(pid_t pid);

class ReadingWatch
{
public:
    // The reading of a file of `fileSize` bytes starts, the process having read `readBefore`.
    void Start(std::uint64_t fileSize, std::uint64_t readBefore);
    void Stop() { m_active = false; }
    bool Active() const { return m_active; }
    // The share of the file read once the process has read `readNow` bytes in all, when it has
    // grown by a whole percent since the last share given; nothing otherwise.
    std::optional<double> Advance(std::uint64_t readNow);

private:
    bool m_active = false;
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_readBefore = 0;
    int m_percent = 0;
};
} // namespace exchange
