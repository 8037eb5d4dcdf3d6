#pragma once
// Exchange files made at test time with OpenCASCADE, chosen by the extension of `path` (".igs" or
// ".iges" IGES, ".stp" or ".step" STEP). Each raises std::runtime_error when the file cannot be
// written.
#include <string>

namespace tarvex_test
{
// One box solid, 10 x 20 x 30.
void WriteBoxFile(const std::string& path);
// One surface of revolution whose profile waves `waves` times: a single face whose mesh grows fast
// with `waves` (12 waves give more than 32,767 triangles).
void WriteBellowsFile(const std::string& path, int waves);
// `count` cylinders side by side, each a solid of its own.
void WriteCylindersFile(const std::string& path, int count);
// A box solid beside a free edge and a free point: what becomes of each depends on the surface
// type for the box only.
void WriteBoxEdgeAndPointFile(const std::string& path);
// One closed square wire and nothing else: there is no surface to mesh.
void WriteWireFile(const std::string& path);
// A STEP file of a line without ends (an edge along the whole of an unbounded line) and a bounded
// one beside it.
void WriteUnboundedLineFile(const std::string& path);
// A copy of the STEP file `source` with entities added that nothing refers to: `syntaxErrors` of
// them miss a parenthesis, `unresolvedReferences` name an entity that is not there, and
// `faultyCurves` are B-spline curves that read but whose knots and multiplicities do not pair up.
void WriteDamagedStepFile(const std::string& path, const std::string& source, int syntaxErrors,
                          int unresolvedReferences, int faultyCurves = 0);
} // namespace tarvex_test
