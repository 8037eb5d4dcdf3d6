#pragma once
// The worker's progress shown on this process's progress line (framework/ProgressLine.h), a stage
// at a time as the stages come: "reading" the file, "transferring" its shapes, "meshing".
#include "WorkerFrames.h"

namespace exchange
{
class WorkerProgressLine
{
public:
    WorkerProgressLine() = default;
    // A stage that was shown ends complete.
    ~WorkerProgressLine();
    WorkerProgressLine(const WorkerProgressLine&) = delete;
    WorkerProgressLine& operator=(const WorkerProgressLine&) = delete;

    void Show(WorkerStage stage, double fraction);

private:
    bool m_started = false;
    WorkerStage m_stage{};
    double m_shown = 0.0;
};
} // namespace exchange
