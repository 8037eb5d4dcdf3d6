/*
 * Reads STL files into openNURBS meshes through a separately loaded STL module, after the
 * input-file check. The read runs under a guard that turns crashes, memory exhaustion and
 * exceptions into reasons. Meshes collect in a local array and reach the caller's array only after
 * every check has passed.
 */
#include "exchange/QVLSTL.h"

#include "InputFileCheck.h"
#include "OccGuard.h"
#include "QuietMessenger.h"
#include "SignalHandling.h"
#include "StlModule.h"
#include "TerminalProgress.h"
#include "UnreadableFile.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace
{
CString g_error;

int Fail(const CString& reason)
{
    g_error = reason;
    return 0;
}
} // namespace

int QVLSTL::STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes)
{
    exchange::EnsureSignalHandlers();
    CString reason = exchange::CheckInputFile(path);
    if (!reason.IsEmpty())
        return Fail(reason);

    const std::string file = framework::ToUtf8(path);
    std::string unavailable;
    const exchange::StlFunctions* stl = exchange::StlModule(unavailable);
    if (!stl)
        return Fail(exchange::UnreadableFile(path, "the STL reader cannot be loaded: " + unavailable));
    exchange::QuietMessenger quiet;
    ON_ClassArray<ON_Mesh> read;
    volatile bool valid = false;
    const occt::GuardedCall call = occt::Guarded(
        [&]
        {
            Handle(exchange::TerminalProgress) progress = new exchange::TerminalProgress("meshing");
            valid = stl->read(file.c_str(), read, progress->Start());
        });
    // Memory exhaustion and crashes are tested before the general unfinished case, so each gets
    // its own wording; any other unfinished call is reported as a damaged file.
    if (call.end == occt::GuardedCall::End::kOutOfMemory)
        return Fail(exchange::UnreadableFile(path, L"not enough memory"));
    if (call.end == occt::GuardedCall::End::kCrashed)
        return Fail(exchange::UnreadableFile(path, exchange::kReaderCrashed));
    if (!call.Done())
        return Fail(exchange::UnreadableFile(path, "the file is damaged: " + call.reason));
    if (!valid)
        return Fail(exchange::UnreadableFile(path, L"it is not a valid STL file or it is damaged"));
    // A file that parses but yields no solid still fails, so a return of 1 always adds at least
    // one mesh.
    if (read.Count() == 0)
        return Fail(
            CString(framework::FormatWide(L"No triangles could be read from file: %s", path.GetString())));
    // Moved only here, so on every failure above the caller's array is left as it was.
    for (int i = 0; i < read.Count(); ++i)
        meshes.Append(std::move(read[i]));
    return 1;
}

CString QVLSTL::GetError()
{
    return g_error;
}
