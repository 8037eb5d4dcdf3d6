#pragma once
// Exchange files made at test time: OpenCASCADE writes the shapes a test builds, and damaged
// copies of the sample files are cut from the originals.
#include <TopoDS_Shape.hxx>
#include <filesystem>
#include <string>

#include "testsupport/Files.h"

namespace testsupport
{
// A sample file that ships with OpenCASCADE (e.g. "iges/bearing.iges").
std::filesystem::path SampleFile(const std::string& relative);

// Write `shape` as IGES (faces and solids as BRep entities) or STEP; throw when the writer fails.
void WriteIges(const TopoDS_Shape& shape, const std::filesystem::path& file);
void WriteStep(const TopoDS_Shape& shape, const std::filesystem::path& file);
} // namespace testsupport
