// cadhost: the stand-in CAD host. It loads the plug-in module, runs its commands in a drawing,
// answers their dialogs and saves the drawing as DXF.

#include <optional>

#include "HostError.h"
#include "HostJobs.h"
#include "HostMessages.h"
#include "HostOptions.h"
#include "StandardStreams.h"

namespace
{
int Run(int argc, char** argv)
{
    int status = cadhost::kSuccess;
    std::optional<cadhost::HostOptions> options = cadhost::ParseCommandLine(argc, argv, status);
    if (!options)
        return status;
    try
    {
        return cadhost::RunHost(*options);
    }
    catch (const cadhost::HostError& error)
    {
        cadhost::SayFailure(error.what());
        return error.status();
    }
}
} // namespace

int main(int argc, char** argv)
{
    cadhost::OpenClosedStandardDescriptors();
    const int status = Run(argc, argv);
    // What the host printed is part of its answer: lost, the run has failed.
    const std::string lost = cadhost::StandardOutputFailure();
    if (!lost.empty() && status == cadhost::kSuccess)
    {
        cadhost::SayFailure("what cadhost printed could not be written to standard output" + lost);
        return cadhost::kCommandFailed;
    }
    return status;
}
