#include "TerminalProgress.h"

#include "framework/ProgressLine.h"

namespace exchange
{
TerminalProgress::TerminalProgress(const char* stage)
{
    framework::ProgressEnter(stage);
}

void TerminalProgress::Show(const Message_ProgressScope&, const Standard_Boolean)
{
    // The line throttles its redraws; Show may come from the mesher's worker threads.
    framework::ProgressPart(GetPosition());
}
} // namespace exchange
