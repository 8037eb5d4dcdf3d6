// The one guard around calls into OpenCASCADE: how each way a call can end comes back.
#include <OSD_SIGSEGV.hxx>
#include <Standard_DomainError.hxx>
#include <Standard_NullObject.hxx>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "OccGuard.h"

namespace
{
// One way a guarded call can end: the call itself, the End that Guarded must report and the exact
// reason text.
struct Ending
{
    const char* what;
    std::function<void()> call;
    occt::GuardedCall::End end;
    const char* reason;
};

TEST(OccGuard, TellsHowACallEnded)
{
    using End = occt::GuardedCall::End;
    // OpenCASCADE failures report their message, or the class name when there is none. The signal
    // exception must come back as kCrashed, not kFailed. bad_alloc gets fixed text. Other standard
    // exceptions report what().
    const Ending endings[] = {
        {"done", [] {}, End::kDone, ""},
        {"OpenCASCADE's exception", [] { throw Standard_DomainError("curve has no length"); }, End::kFailed,
         "curve has no length"},
        {"one without a message", [] { throw Standard_NullObject(); }, End::kFailed, "Standard_NullObject"},
        {"a signal turned into an exception",
         [] { throw OSD_SIGSEGV("SIGSEGV 'segmentation violation' detected"); }, End::kCrashed,
         "SIGSEGV 'segmentation violation' detected"},
        {"memory", [] { throw std::bad_alloc(); }, End::kOutOfMemory, "not enough memory"},
        {"another exception", [] { throw std::length_error("too long"); }, End::kFailed, "too long"},
    };
    for (const Ending& ending : endings)
    {
        // Guarded must catch every one of these throws, or this loop would end with the exception
        // itself.
        const occt::GuardedCall call = occt::Guarded(ending.call);
        EXPECT_EQ(call.end, ending.end) << ending.what;
        EXPECT_EQ(call.reason, ending.reason) << ending.what;
        // Done() is true only for kDone.
        EXPECT_EQ(call.Done(), ending.end == End::kDone) << ending.what;
    }
}
} // namespace
