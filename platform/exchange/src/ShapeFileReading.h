#pragma once
#include <TopTools_HSequenceOfShape.hxx>
#include <XSControl_Reader.hxx>
#include <functional>
#include <string>

#include "framework/CString.h"

namespace exchange
{
// Loads `path` with `reader` (an IGES or STEP reader), transfers every root and appends the
// resulting shapes to `shapes` (compounds opened up when `openCompounds`). `formatName`
// ("IGES", "STEP") words the messages. Returns an empty text on success; otherwise the reason
// for the user, and `shapes` is left as it was. Crashes and exceptions of OpenCASCADE end here.
// `checkFormat`, when given, looks at the readable file (UTF-8 path, path as shown) before the
// reader does and returns a reason to refuse it, or an empty text.
using FormatCheck = std::function<CString(const std::string& file, const CString& shown)>;
CString ReadShapeFile(XSControl_Reader& reader, const wchar_t* formatName, const CString& path,
                      TopTools_HSequenceOfShape& shapes, bool openCompounds, const FormatCheck& checkFormat = {});
} // namespace exchange
