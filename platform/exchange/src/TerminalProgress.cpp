/*
 * Draws a progress indicator's position as a percentage on one stderr line, rewritten in place
 * with a carriage return, and only when stderr is a terminal.
 */
#include "TerminalProgress.h"

#include <cstdio>
#include <unistd.h>

namespace exchange
{
TerminalProgress::TerminalProgress(std::string label)
    : m_label(std::move(label)), m_draw(::isatty(STDERR_FILENO) == 1)
{
}

TerminalProgress::~TerminalProgress()
{
    // A newline only if a figure was drawn, so later output starts on a line of its own.
    if (m_draw && m_shownPercent >= 0)
        std::fputs("\n", stderr);
}

void TerminalProgress::Show(const Message_ProgressScope&, const Standard_Boolean force)
{
    if (!m_draw)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    // Rounds to the nearest percent: a position of 0.426 shows as 43.
    const int percent = static_cast<int>(GetPosition() * 100.0 + 0.5);
    // Redraw only when the figure changes: Show is called far more often than that.
    if (percent == m_shownPercent && !force)
        return;
    m_shownPercent = percent;
    std::fprintf(stderr, "\r%s %3d%%", m_label.c_str(), percent);
    std::fflush(stderr);
}

void TerminalProgress::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // No percent equals -1, so the next Show draws whatever the figure.
    m_shownPercent = -1;
}
} // namespace exchange
