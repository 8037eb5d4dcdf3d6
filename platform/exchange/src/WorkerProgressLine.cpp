/*
 * Turns the worker's stage and fraction reports into a progress line, with a fresh
 * TerminalProgress each time the stage changes.
 */
#include "WorkerProgressLine.h"

namespace exchange
{
namespace
{
const char* StageName(WorkerStage stage)
{
    switch (stage)
    {
    case WorkerStage::kReading:
        return "reading";
    case WorkerStage::kTransferring:
        return "transferring";
    case WorkerStage::kMeshing:
        // kMeshing, and any value outside the enum, reads as meshing.
        break;
    }
    return "meshing";
}
} // namespace

WorkerProgressLine::~WorkerProgressLine()
{
    // The scope is closed before the indicator it works on is released.
    m_scope.reset();
    m_progress.Nullify();
}

void WorkerProgressLine::Show(WorkerStage stage, double fraction)
{
    if (m_progress.IsNull() || stage != m_stage)
    {
        // The old scope goes before its indicator is replaced. The new scope spans 1.0, so
        // fractions map onto it directly.
        m_scope.reset();
        m_progress = new TerminalProgress(StageName(stage));
        m_scope = std::make_unique<Message_ProgressScope>(m_progress->Start(), nullptr, 1.0);
        m_stage = stage;
        m_shown = 0.0;
    }
    // Only forward steps up to 1.0 count; a fraction that falls back or overshoots is ignored.
    if (fraction > m_shown && fraction <= 1.0)
    {
        // A range taken and dropped moves the indicator on by its size.
        m_scope->Next(fraction - m_shown);
        m_shown = fraction;
    }
}
} // namespace exchange
