/*
 * Reports the process's peak resident memory in bytes.
 */
#include "testsupport/PeakMemory.h"

#include <sys/resource.h>

namespace testsupport
{
std::size_t PeakResidentBytes()
{
    // Zero-initialised, so a failed getrusage call returns 0.
    struct rusage usage
    {
    };
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024; // Linux counts kilobytes
}
} // namespace testsupport
