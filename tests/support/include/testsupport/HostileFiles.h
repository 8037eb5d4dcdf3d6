#pragma once
// Small files that take a process that reads them with OpenCASCADE down (a crash through endless or
// very deep recursion, or work that never ends), made at test time. Each writes its file into
// `folder` and returns its path.
#include <filesystem>

namespace testsupport
{
// STEP
std::filesystem::path WriteStepAggregateNestedDeep(const std::filesystem::path& folder);   // 70,000 '('
std::filesystem::path WriteStepCurveSetListingItself(const std::filesystem::path& folder); // set in itself
std::filesystem::path WriteStepOrientedEdgeOfItself(const std::filesystem::path& folder);  // edge is itself
std::filesystem::path WriteStepPointAtMinus1E308(const std::filesystem::path& folder);     // in a good solid
std::filesystem::path WriteStepInfinitePcurvePoint(const std::filesystem::path& folder); // meshing never ends
// IGES
std::filesystem::path WriteIgesSubfiguresNested1000(const std::filesystem::path& folder);
std::filesystem::path WriteIgesSubfiguresNested700(const std::filesystem::path& folder);
std::filesystem::path WriteIgesCompositeCurvesNested10000(const std::filesystem::path& folder);
std::filesystem::path WriteIgesLineToInfinity(const std::filesystem::path& folder); // end at 1.0E309
std::filesystem::path
WriteIgesConicOfTheWrongForm(const std::filesystem::path& folder); // circle as hyperbola
} // namespace testsupport
