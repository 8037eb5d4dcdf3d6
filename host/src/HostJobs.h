#pragma once
#include "HostOptions.h"

namespace cadhost
{
// Checks the files named on the command line, opens the drawing, loads the module, does the job and
// saves the drawing. Returns the exit status; raises HostError where the job cannot go on.
int RunHost(const HostOptions& options);
} // namespace cadhost
