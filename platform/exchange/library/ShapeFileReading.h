#pragma once
#include <TopTools_HSequenceOfShape.hxx>
#include <functional>
#include <string>

#include "framework/CString.h"

namespace exchange
{
enum class ShapeFormat
{
    kIges,
    kStep,
};

// Reads `path` in the worker process with OpenCASCADE's reader of `format`, transfers every root
// and appends the resulting shapes to `shapes` (compounds opened up when `openCompounds`); the
// roots are remembered as the model of the last read (ModelMeshing.h). Returns an empty text on
// success; otherwise the reason for the user, and `shapes` is left as it was. Whatever the file
// does to the reader (an exception, a crash, endless recursion or work, unbounded memory) ends
// here as such a reason. `checkFormat`, when given, looks at the readable file (UTF-8 path, path
// as shown) before the reader does and returns a reason to refuse it, or an empty text.
using FormatCheck = std::function<CString(const std::string& file, const CString& shown)>;
CString ReadShapeFile(ShapeFormat format, const CString& path, TopTools_HSequenceOfShape& shapes,
                      bool openCompounds, const FormatCheck& checkFormat = {});
} // namespace exchange
