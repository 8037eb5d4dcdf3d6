#pragma once
// Progress of a long job as one line on standard error, redrawn in place: the stage, how many of
// how many items are done, the percentage and the time since the progress began, e.g.
//   meshing 37 of 1200   3%  0:04
// Drawn only when standard error is a terminal; otherwise every call does nothing, so that logs
// and pipes stay clean. One line for the whole process: the host, the plug-in and the libraries
// under it each move it on as their part of the job runs. Safe to call from any thread.
#include "framework/Export.h"

namespace framework
{
// Begins a stage ("reading", "transferring", "meshing", "adding", "saving") of `total` items (0:
// the stage is not counted, its percentage comes from ProgressPart).
FRAMEWORK_API void ProgressStage(const char* stage, long total = 0);
// Begins the stage unless it is the current one already: for code that may run alone or as a part
// of a stage that its caller counts.
FRAMEWORK_API void ProgressEnter(const char* stage);
// `done` items of the stage are finished.
FRAMEWORK_API void ProgressCount(long done);
// `fraction` (0 to 1) of the current item, or of the whole stage when it is not counted.
FRAMEWORK_API void ProgressPart(double fraction);
// Erases the line: before other text is written to the terminal, and when the job ends. The next
// stage draws it again.
FRAMEWORK_API void ProgressClear();
} // namespace framework
