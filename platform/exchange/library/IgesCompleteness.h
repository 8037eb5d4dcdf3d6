#pragma once
#include <string>

namespace exchange
{
// True unless `file` is a fixed-format IGES file that stops before its terminate record
// ('T' in column 73 of the last line). OpenCASCADE reads such a cut-off file without complaint
// and transfers what it got, which would import part of a model as if it were all of it.
bool IgesFileLooksComplete(const std::string& file);
} // namespace exchange
