/*
 * Turns the worker's stage and fraction reports into progress-line parts. A change of stage first
 * completes the stage shown before, then enters the new stage's name, and only fractions that rise
 * and stay within 1 are shown.
 */
#include "WorkerProgressLine.h"

#include "framework/ProgressLine.h"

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
        // Any value that is not one of the two named stages falls through to "meshing" below.
        break;
    }
    return "meshing";
}
} // namespace

WorkerProgressLine::~WorkerProgressLine()
{
    if (m_started && m_shown < 1.0)
        framework::ProgressPart(1.0);
}

void WorkerProgressLine::Show(WorkerStage stage, double fraction)
{
    if (!m_started || stage != m_stage)
    {
        if (m_started && m_shown < 1.0)
            framework::ProgressPart(1.0);
        framework::ProgressEnter(StageName(stage));
        m_started = true;
        m_stage = stage;
        m_shown = 0.0;
    }
    // For example, after 0.4 a report of 0.3 or of 1.2 is dropped, and 0.5 is shown.
    if (fraction > m_shown && fraction <= 1.0)
    {
        framework::ProgressPart(fraction);
        m_shown = fraction;
    }
}
} // namespace exchange
