#pragma once

namespace exchange
{
// Installs OpenCASCADE's signal handlers once per process, so that a crash inside reading,
// transfer or tessellation (guarded by OCC_CATCH_SIGNALS) becomes a Standard_Failure.
// Interrupt, quit and hang-up keep the handlers the process had before.
void EnsureSignalHandlers();
} // namespace exchange
