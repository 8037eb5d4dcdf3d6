#pragma once
// What a job of the worker met that OpenCASCADE may have kept to itself: an allocation that
// failed (how running out of the memory limit shows), and a signal it turned into an exception
// and caught (a crash in the reader, which it then calls an invalid file). Counted from the moment
// the watch is made.
#include <cstddef>
#include <cstdint>

namespace exchange
{
// Notes the signals that OpenCASCADE's handlers turn into exceptions as they come, then lets its
// handlers go on as before; and ends the process with kOutOfMemoryExitStatus where an exception
// that nothing caught (on a thread of the mesher, say) or an abort came of running out of memory.
// Called once, after OpenCASCADE's handlers are installed.
void WatchForTrouble();

class JobTrouble
{
public:
    JobTrouble();

    // An allocation, or the start of a thread, failed for want of memory since the watch was made.
    bool RanOutOfMemory() const;
    // A segmentation fault or the like came since the watch was made.
    bool Crashed() const;

private:
    std::uint64_t m_failedAllocations;
    std::uint64_t m_signals;
};

// Whether `bytes` more of address space could be had now; false when the memory limit is reached
// (a reader module that could not be loaded then did not fit in it).
bool AddressSpaceLeft(std::size_t bytes);
} // namespace exchange
