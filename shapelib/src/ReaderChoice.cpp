#include "ReaderChoice.h"

#include "QVLBrelix.h"
#include "brelix/ImportVocabulary.h"
#include "exchange/QVLIGES2.h"
#include "exchange/QVLSTEP2.h"

namespace brelix
{
namespace
{
// Compounds opened up, so the walk meets the solids, faces and edges inside them.
constexpr int kOpenCompounds = 1;
} // namespace

int FileToShapes(CString path, Handle(TopTools_HSequenceOfShape) shapes)
{
    // No '.' gives -1, and so the whole path.
    const std::optional<ExchangeFormat> format =
        FormatOfExtension(path.Mid(path.ReverseFind(L'.') + 1).GetString());
    if (format == ExchangeFormat::kIges)
    {
        if (QVLIGES2::Read(path, shapes, kOpenCompounds))
            return 1;
        QVLBrelix::SetError(QVLIGES2::GetError());
        return 0;
    }
    if (format == ExchangeFormat::kStep)
    {
        if (QVLSTEP2::Read(path, shapes, kOpenCompounds))
            return 1;
        QVLBrelix::SetError(QVLSTEP2::GetError());
        return 0;
    }
    return 1;
}
} // namespace brelix
