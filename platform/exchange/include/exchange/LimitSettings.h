#pragma once
// The bounds of the worker process as the environment sets them: what the variables are called and
// what they may hold. The exchange library applies them; a program may check them up front, so
// that a value it would not apply is refused with its name rather than replaced without a word.
// Header-only: a program checks them without loading the library.
//
// The environment is the one road by which a limit reaches the library: the interfaces from a host
// through the plug-in and the shape library to the readers are fixed and carry none. A host that
// takes a limit from its user (cadhost's --time-limit) therefore sets it in its own environment,
// with SetTimeLimitOfThisProcess, before the import starts; the library reads it at every job, as
// it reads a value the user set there.
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace exchange
{
// Seconds a job may take; like the host's --time-limit.
constexpr const char* kTimeLimitVariable = "TARVEX_TIME_LIMIT";
constexpr long long kLargestTimeLimitSeconds = 2147483647;
// MiB of address space a worker may use.
constexpr const char* kMemoryLimitVariable = "TARVEX_MEMORY_LIMIT";
constexpr long long kLargestMemoryLimitMegabytes = 1LL << 40;
// Below this a worker cannot even load its reader (OpenCASCADE's libraries take some 47 MiB of
// address space here): such a limit could only fail every import.
constexpr long long kSmallestUsableMemoryLimitMegabytes = 64;

// Sets the time limit of the jobs this process starts from now on (the text of a whole number of
// seconds, as the variable holds it).
inline void SetTimeLimitOfThisProcess(const std::string& seconds)
{
    ::setenv(kTimeLimitVariable, seconds.c_str(), 1);
}

// The whole number from 1 to `largest` that `text` holds (digits alone), or nullopt.
inline std::optional<long long> ParseLimitSetting(std::string_view text, long long largest)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > largest)
        return std::nullopt;
    return value;
}
} // namespace exchange
