/*
 * Derives a worker's time and memory limits from environment settings when they parse, falling
 * back to a size-based time and three quarters of physical memory; the memory text tells which
 * source applied.
 */
#include "WorkerLimits.h"

#include <cstdlib>
#include <unistd.h>

#include "exchange/LimitSettings.h"
#include "framework/WideFormat.h"

namespace exchange
{
namespace
{
constexpr int kBaseSeconds = 60;
constexpr int kSecondsPerMegabyte = 10;
constexpr long kMaxSeconds = 7 * 24 * 3600;

// The value of the environment variable `name` when it is one it may hold, or 0.
long long SettingOf(const char* name, long long largest)
{
    const char* text = std::getenv(name);
    return text ? ParseLimitSetting(text, largest).value_or(0) : 0;
}
} // namespace

int TimeLimitSeconds(std::uint64_t inputBytes)
{
    // A setting above a week is capped at kMaxSeconds; zero or an unparsable value falls through
    // to the size rule.
    if (const long long seconds = SettingOf(kTimeLimitVariable, kLargestTimeLimitSeconds))
        return static_cast<int>(seconds < kMaxSeconds ? seconds : kMaxSeconds);
    // Rounds up to whole MiB: 1 byte or exactly 1 MiB gives 1, one byte more gives 2, so a 3 MiB
    // file gets 60 + 30 = 90 s.
    const std::uint64_t megabytes = (inputBytes + (1u << 20) - 1) >> 20;
    const std::uint64_t seconds = kBaseSeconds + kSecondsPerMegabyte * megabytes;
    return static_cast<int>(seconds < static_cast<std::uint64_t>(kMaxSeconds) ? seconds : kMaxSeconds);
}

std::wstring OutOfMemoryLimit(const wchar_t* who)
{
    const std::size_t megabytes = MemoryLimitMegabytes();
    const bool set = SettingOf(kMemoryLimitVariable, kLargestMemoryLimitMegabytes) != 0;
    return framework::FormatWide(
        L"%s ran out of memory: its limit is %s MB, %s; set %hs to more MB to raise it", who,
        std::to_wstring(megabytes).c_str(),
        set ? L"set by TARVEX_MEMORY_LIMIT" : L"three quarters of this machine's memory",
        kMemoryLimitVariable);
}

std::size_t MemoryLimitMegabytes()
{
    if (const long long megabytes = SettingOf(kMemoryLimitVariable, kLargestMemoryLimitMegabytes))
        return static_cast<std::size_t>(megabytes);
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // Where sysconf cannot give the memory size, the limit is 0.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    const std::uint64_t megabytes =
        (static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)) >> 20;
    // For 16384 MiB of memory: 16384 / 4 * 3 = 12288 MiB.
    return static_cast<std::size_t>(megabytes / 4 * 3);
}
} // namespace exchange
