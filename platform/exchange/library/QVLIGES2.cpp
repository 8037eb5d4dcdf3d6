/*
 * Reads IGES files through the shared shape-file reader, adding an IGES-only check that rejects a
 * fixed-format file cut off before its terminate record. The reason for the last failure stays in
 * a process-wide string for GetError.
 */
#include "exchange/QVLIGES2.h"

#include "IgesCompleteness.h"
#include "ShapeFileReading.h"
#include "UnreadableFile.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace
{
// Only a failed Read sets this; a successful one leaves the previous reason in place.
CString g_error;
}

int QVLIGES2::Read(const CString& path, Handle(TopTools_HSequenceOfShape) shapes, int openCompounds)
{
    if (shapes.IsNull())
    {
        g_error = L"Unable to read file: no shape sequence to read into";
        return 0;
    }
    // The check receives the UTF-8 file name and the path as shown to the user. It returns an
    // empty string when the file looks complete, otherwise the worded reason.
    CString reason =
        exchange::ReadShapeFile(exchange::ShapeFormat::kIges, path, *shapes, openCompounds == 1,
                                [](const std::string& file, const CString& shown)
                                {
                                    if (exchange::IgesFileLooksComplete(file))
                                        return CString();
                                    return exchange::UnreadableFile(
                                        shown, L"the file is incomplete: its terminate section is missing");
                                });
    if (reason.IsEmpty())
        return 1;
    g_error = reason;
    return 0;
}

CString QVLIGES2::GetError()
{
    return g_error;
}
