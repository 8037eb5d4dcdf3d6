#pragma once
// How the command-line services that the executable exports to modules (sds_command, sds_menucmd)
// reach the host: the drawing's command context for commands they run, and whether to tell the
// user about menu loads.
class OdEdCommandContext;

namespace cadhost
{
struct SdsSettings
{
    // The context in which sds_command runs registered commands; null: they are refused.
    OdEdCommandContext* context = nullptr;
    // Report every menu load and menu command on standard output.
    bool verbose = false;
};

SdsSettings& HostSdsSettings();
} // namespace cadhost
