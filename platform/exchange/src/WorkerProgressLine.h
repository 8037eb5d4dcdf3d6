#pragma once
// The worker's progress shown on this process's progress line, through a TerminalProgress per
// stage as the stages come: "reading" the file, "transferring" its shapes, "meshing".
#include <Message_ProgressScope.hxx>
#include <memory>

#include "TerminalProgress.h"
#include "WorkerFrames.h"

namespace exchange
{
class WorkerProgressLine
{
public:
    WorkerProgressLine() = default;
    ~WorkerProgressLine();
    WorkerProgressLine(const WorkerProgressLine&) = delete;
    WorkerProgressLine& operator=(const WorkerProgressLine&) = delete;

    void Show(WorkerStage stage, double fraction);

private:
    WorkerStage m_stage{};
    double m_shown = 0.0;
    Handle(TerminalProgress) m_progress;
    std::unique_ptr<Message_ProgressScope> m_scope;
};
} // namespace exchange
