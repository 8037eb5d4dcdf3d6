/*
 * Collects warnings under one mutex, keeping one counted entry per distinct text in the order each
 * was first seen. TakeWarnings hands over everything collected and starts afresh.
 */
#include "framework/WarningLog.h"

#include <mutex>
#include <utility>
#include <unordered_map>

namespace framework
{
namespace
{
struct Log
{
    std::mutex lock;
    std::vector<CountedWarning> warnings;
    std::unordered_map<std::wstring, std::size_t> indexOfText;
};

Log& TheLog()
{
    static Log log;
    return log;
}
} // namespace

void LogWarning(const std::wstring& text)
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> guard(log.lock);
    // Maps the text to the next index only when it is new. "a", "b", "a" yields [a×2, b×1].
    const auto [entry, added] = log.indexOfText.emplace(text, log.warnings.size());
    if (added)
        log.warnings.push_back({text, 0});
    ++log.warnings[entry->second].count;
}

std::vector<CountedWarning> TakeWarnings()
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> guard(log.lock);
    // The map is cleared together with the vector, because its indices point into that vector.
    log.indexOfText.clear();
    return std::exchange(log.warnings, {});
}
} // namespace framework
