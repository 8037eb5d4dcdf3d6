#include "exchange/QVLSTL.h"

#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <new>

#include "InputFileCheck.h"
#include "QuietMessenger.h"
#include "SignalHandling.h"
#include "StlModule.h"
#include "TerminalProgress.h"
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
        return Fail(
            CString(framework::FormatWide(L"Unable to read file: %s (the STL reader cannot be loaded: %hs)",
                                          path.GetString(), unavailable.c_str())));
    exchange::QuietMessenger quiet;
    ON_ClassArray<ON_Mesh> read;
    try
    {
        OCC_CATCH_SIGNALS
        Handle(exchange::TerminalProgress) progress = new exchange::TerminalProgress("meshing");
        if (!stl->read(file.c_str(), read, progress->Start()))
            return Fail(CString(framework::FormatWide(
                L"Unable to read file: %s (it is not a valid STL file or it is damaged)", path.GetString())));
    }
    catch (const Standard_Failure& failure)
    {
        return Fail(CString(framework::FormatWide(L"Unable to read file: %s (the file is damaged: %hs)",
                                                  path.GetString(), failure.GetMessageString())));
    }
    catch (const std::bad_alloc&)
    {
        return Fail(
            CString(framework::FormatWide(L"Unable to read file: %s (not enough memory)", path.GetString())));
    }
    if (read.Count() == 0)
        return Fail(
            CString(framework::FormatWide(L"No triangles could be read from file: %s", path.GetString())));
    for (int i = 0; i < read.Count(); ++i)
        meshes.Append(std::move(read[i]));
    return 1;
}

CString QVLSTL::GetError()
{
    return g_error;
}
