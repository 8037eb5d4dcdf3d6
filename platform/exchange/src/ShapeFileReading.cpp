/*
 * Reads an IGES or STEP file through a given OpenCASCADE reader and turns every failure into a
 * message for the user. The checks run in order: the input file check, the optional format check,
 * then ReadFile and TransferRoots with signals caught and progress shown per stage. Shapes are
 * gathered into a private sequence. They reach the caller's sequence only after the whole transfer
 * succeeded, so any failure leaves it untouched.
 */
#include "ShapeFileReading.h"

#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <new>
#include <string>

#include "CompoundOpening.h"
#include "InputFileCheck.h"
#include "QuietMessenger.h"
#include "SignalHandling.h"
#include "TerminalProgress.h"
#include "framework/ProgressLine.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace exchange
{
namespace
{
CString Damaged(const CString& path, const char* detail)
{
    // A missing or empty detail becomes a generic phrase, so the message always names a cause.
    return CString(framework::FormatWide(L"Unable to read file: %s (the file is damaged: %hs)", path.GetString(),
                                         detail && *detail ? detail : "the reader stopped"));
}
} // namespace

CString ReadShapeFile(XSControl_Reader& reader, const wchar_t* formatName, const CString& path,
                      TopTools_HSequenceOfShape& shapes, bool openCompounds, const FormatCheck& checkFormat)
{
    EnsureSignalHandlers();
    CString reason = CheckInputFile(path);
    if (!reason.IsEmpty())
        return reason;

    const std::string file = framework::ToUtf8(path);
    if (checkFormat)
    {
        reason = checkFormat(file, path);
        if (!reason.IsEmpty())
            return reason;
    }
    QuietMessenger quiet;
    // Collected apart and handed over only when the whole file went through.
    Handle(TopTools_HSequenceOfShape) found = new TopTools_HSequenceOfShape();
    try
    {
        OCC_CATCH_SIGNALS
        framework::ProgressStage("reading");
        if (reader.ReadFile(file.c_str()) != IFSelect_RetDone)
            return CString(framework::FormatWide(L"Unable to read file: %s (it is not a valid %s file)",
                                                 path.GetString(), formatName));
        Handle(TerminalProgress) progress = new TerminalProgress("transferring");
        reader.TransferRoots(progress->Start());
        for (Standard_Integer i = 1; i <= reader.NbShapes(); ++i)
            AppendShape(reader.Shape(i), openCompounds, *found);
    }
    catch (const Standard_Failure& failure)
    {
        return Damaged(path, failure.GetMessageString());
    }
    catch (const std::bad_alloc&)
    {
        return CString(framework::FormatWide(L"Unable to read file: %s (not enough memory)", path.GetString()));
    }
    catch (const std::exception& failure)
    {
        return Damaged(path, failure.what());
    }
    // A file that was read and transferred without error but yielded no shape is still reported as
    // a failure.
    if (found->IsEmpty())
        return CString(framework::FormatWide(L"No shape could be transferred from file: %s "
                                             L"(it holds no geometry the reader understands, or it is damaged)", path.GetString()));
    for (Standard_Integer i = 1; i <= found->Length(); ++i)
        shapes.Append(found->Value(i));
    return CString();
}
} // namespace exchange
