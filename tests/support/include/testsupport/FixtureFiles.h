#pragma once
// Exchange files for the suites: the sample files that ship with OpenCASCADE, shapes written by
// OpenCASCADE at test time (IGES or STEP by the extension of the file: ".igs" or ".iges", ".stp" or
// ".step"), and files written as text where the writers would refuse or repair what a test needs.
// Each writer raises std::runtime_error when its file cannot be written.
#include <TopoDS_Shape.hxx>
#include <filesystem>
#include <string>

#include "testsupport/Files.h"

namespace testsupport
{
// A sample file that ships with OpenCASCADE (e.g. "iges/bearing.iges").
std::filesystem::path SampleFile(const std::string& relative);

// `shape` as IGES (faces and solids as BRep entities) or STEP.
void WriteIges(const TopoDS_Shape& shape, const std::filesystem::path& file);
void WriteStep(const TopoDS_Shape& shape, const std::filesystem::path& file);
// As one of the two above, by the file's extension.
void WriteShapeFile(const TopoDS_Shape& shape, const std::filesystem::path& file);

// One box solid, 10 x 20 x 30.
void WriteBoxFile(const std::filesystem::path& file);
// One surface of revolution whose profile waves `waves` times: a single face whose mesh grows fast
// with `waves` (12 waves give more than 32,767 triangles).
void WriteBellowsFile(const std::filesystem::path& file, int waves);
// `count` cylinders side by side, each a solid of its own.
void WriteCylindersFile(const std::filesystem::path& file, int count);
// A box solid beside a free edge and a free point: what becomes of each depends on the surface
// type for the box only.
void WriteBoxEdgeAndPointFile(const std::filesystem::path& file);
// One closed square wire and nothing else: there is no surface to mesh.
void WriteWireFile(const std::filesystem::path& file);
// A STEP file of a line without ends (an edge along the whole of an unbounded line) and a bounded
// one beside it.
void WriteUnboundedLineFile(const std::filesystem::path& file);
// A copy of the STEP file `source` with entities added that nothing refers to: `syntaxErrors` of
// them miss a parenthesis, `unresolvedReferences` name an entity that is not there, and
// `faultyCurves` are B-spline curves that read but whose knots and multiplicities do not pair up.
void WriteDamagedStepFile(const std::filesystem::path& file, const std::filesystem::path& source,
                          int syntaxErrors, int unresolvedReferences, int faultyCurves = 0);
} // namespace testsupport
