#include "framework/ProgressLine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <unistd.h>

namespace framework
{
namespace
{
using Clock = std::chrono::steady_clock;

// Redrawn at most this often unless the stage changes: callers report far more often than that.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

class Line
{
public:
    void Stage(const char* stage, long total, bool unlessCurrent)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (unlessCurrent && m_shown && m_stage == stage)
            return;
        m_stage = stage;
        m_total = std::max(total, 0L);
        m_done = 0;
        m_part = 0.0;
        m_measured = m_total > 0;
        Draw(true);
    }

    void Count(long done)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_done = std::clamp(done, 0L, m_total);
        m_part = 0.0;
        Draw(m_done == m_total);
    }

    void Part(double fraction)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_part = std::clamp(fraction, 0.0, 1.0);
        m_measured = true;
        Draw(false);
    }

    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_shown)
            return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        m_shown = false;
    }

private:
    void Draw(bool now)
    {
        const Clock::time_point time = Clock::now();
        if (!m_started)
        {
            m_start = time;
            m_started = true;
        }
        if (!now && m_shown && time - m_drawn < kRedrawInterval)
            return;
        m_drawn = time;
        m_shown = true;
        const double fraction =
            m_total > 0 ? (static_cast<double>(m_done) + m_part) / static_cast<double>(m_total) : m_part;
        const long seconds =
            static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(time - m_start).count());
        std::string count;
        if (m_total > 0)
            count = " " + std::to_string(m_done) + " of " + std::to_string(m_total);
        // A stage that nobody measures shows no percentage rather than a 0% that never moves.
        std::string percent;
        if (m_measured)
            percent = std::to_string(static_cast<int>(std::min(fraction, 1.0) * 100.0)) + "%";
        // "\r" goes back to the line's start, "\033[K" erases what a longer line left behind.
        std::fprintf(stderr, "\r%s%s %4s  %ld:%02ld\033[K", m_stage.c_str(), count.c_str(), percent.c_str(),
                     seconds / 60, seconds % 60);
        std::fflush(stderr);
    }

    std::mutex m_lock;
    std::string m_stage;
    long m_total = 0;
    long m_done = 0;
    double m_part = 0.0;
    bool m_measured = false; // counted, or a part was reported
    bool m_started = false;
    bool m_shown = false;
    Clock::time_point m_start;
    Clock::time_point m_drawn;
};

// Null when standard error is no terminal: then nothing is ever drawn.
Line* TheLine()
{
    static Line* line = ::isatty(STDERR_FILENO) == 1 ? new Line : nullptr;
    return line;
}
} // namespace

void ProgressStage(const char* stage, long total)
{
    if (Line* line = TheLine())
        line->Stage(stage, total, false);
}

void ProgressEnter(const char* stage)
{
    if (Line* line = TheLine())
        line->Stage(stage, 0, true);
}

void ProgressCount(long done)
{
    if (Line* line = TheLine())
        line->Count(done);
}

void ProgressPart(double fraction)
{
    if (Line* line = TheLine())
        line->Part(fraction);
}

void ProgressClear()
{
    if (Line* line = TheLine())
        line->Clear();
}
} // namespace framework
