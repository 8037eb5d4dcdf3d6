#include "SignalHandling.h"

#include <OSD.hxx>
#include <csignal>
#include <mutex>

namespace exchange
{
void EnsureSignalHandlers()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       // OpenCASCADE takes these over too; a host expects Ctrl+C and friends to stay its own.
                       const int keep[] = {SIGINT, SIGQUIT, SIGHUP};
                       struct sigaction saved[sizeof keep / sizeof keep[0]];
                       for (size_t i = 0; i < sizeof keep / sizeof keep[0]; ++i)
                           sigaction(keep[i], nullptr, &saved[i]);
                       // No floating-point traps: the rest of the process computes with quiet NaNs and
                       // infinities.
                       OSD::SetSignal(OSD_SignalMode_Set, Standard_False);
                       for (size_t i = 0; i < sizeof keep / sizeof keep[0]; ++i)
                           sigaction(keep[i], &saved[i], nullptr);
                   });
}
} // namespace exchange
