/*
 * Reads STEP files through the shared shape-file reader with no format-specific check. Only
 * openCompounds equal to 1 opens compounds, and the last failure's reason stays for GetError.
 */
#include "exchange/QVLSTEP2.h"

#include "ShapeFileReading.h"

namespace
{
CString g_error;
}

int QVLSTEP2::Read(const CString& path, Handle(TopTools_HSequenceOfShape) shapes, int openCompounds)
{
    if (shapes.IsNull())
    {
        g_error = L"Unable to read file: no shape sequence to read into";
        return 0;
    }
    CString reason = exchange::ReadShapeFile(exchange::ShapeFormat::kStep, path, *shapes, openCompounds == 1);
    if (reason.IsEmpty())
        return 1;
    g_error = reason;
    return 0;
}

CString QVLSTEP2::GetError()
{
    return g_error;
}
