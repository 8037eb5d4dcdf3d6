#pragma once
// The one guard around our calls into OpenCASCADE. A damaged file can make OpenCASCADE raise its
// exceptions, run out of memory, or crash (a segmentation fault in a bad entity): with signals
// turned into exceptions (OCC_CONVERT_SIGNALS, OSD::SetSignal), all of these end here as a guarded
// call that failed, with a reason, and the caller decides what a failure costs (one edge, one
// shape, the whole read).
//
// A signal comes back to the guard through longjmp, past the frames of the call without their
// destructors: what the call changes and the caller reads afterwards must be volatile, or live
// outside the call.
#include <OSD_Signal.hxx>
#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <exception>
#include <new>
#include <string>

namespace occt
{
struct GuardedCall
{
    enum class End
    {
        kDone,
        kFailed,      // OpenCASCADE raised, or another exception was thrown
        kCrashed,     // a signal in the call (a segmentation fault, say), turned into an exception
        kOutOfMemory, // std::bad_alloc
    };
    End end = End::kDone;
    // Why it failed: OpenCASCADE's message, or the name of its exception's class when it gave none.
    std::string reason;

    bool Done() const { return end == End::kDone; }
};

inline std::string ReasonOf(const Standard_Failure& failure)
{
    const char* message = failure.GetMessageString();
    return message && *message ? message : failure.DynamicType()->Name();
}

template <class Call> GuardedCall Guarded(Call&& call)
{
    try
    {
        OCC_CATCH_SIGNALS
        call();
    }
    catch (const Standard_Failure& failure)
    {
        const bool signal = failure.IsKind(STANDARD_TYPE(OSD_Signal));
        return GuardedCall{signal ? GuardedCall::End::kCrashed : GuardedCall::End::kFailed,
                           ReasonOf(failure)};
    }
    catch (const std::bad_alloc&)
    {
        return GuardedCall{GuardedCall::End::kOutOfMemory, "not enough memory"};
    }
    catch (const std::exception& failure)
    {
        return GuardedCall{GuardedCall::End::kFailed, failure.what()};
    }
    return GuardedCall{};
}
} // namespace occt
