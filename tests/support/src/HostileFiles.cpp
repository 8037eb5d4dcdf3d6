/*
 * Writes files that push the readers to extremes: very deep nesting, entities that refer to
 * themselves, numbers beyond double range, and a conic whose form contradicts its equation. The
 * IGES files are built from scratch by IgesFile in the fixed 80-column layout. The STEP files are
 * written from a real shape by OpenCASCADE, or read from a sample, and then changed in one place
 * by ReplacedOnce, which throws if that place is not found. Each function returns the path of the
 * file it wrote in `folder`.
 */
#include "testsupport/HostileFiles.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/FixtureFiles.h"
#include "testsupport/Files.h"

namespace testsupport
{
namespace
{
// ---- IGES: the fixed form, written out column by column.

struct IgesEntity
{
    // The IGES entity type number, written both into the directory entry and at the front of the
    // parameters.
    int type;
    int form;
    std::string parameters; // after the type, without the closing ';'
    const char* status;     // blank, subordinate, use and hierarchy flags, two digits each
};

// No flags set, so nothing refers to the entity and readers take it as a root.
constexpr const char* kRoot = "00000000";
constexpr const char* kDependent = "00010000";  // used by another entity only: no root
constexpr const char* kDefinition = "00010200"; // a subfigure definition, used by its instances

// Right-aligns `value` in `width` columns. Field(42) gives six spaces and "42". A longer number is
// not cut, and it would shift every column after it.
std::string Field(long value, std::size_t width = 8)
{
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// Left-aligns `text` in `width` columns and never cuts it.
std::string Padded(const std::string& text, std::size_t width)
{
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Every line holds 72 columns of content, then a section letter and a 7-digit sequence number, 80
// columns in all. Sections come in the order start, global, directory, parameters, followed by one
// terminate line.
std::string IgesFile(const std::vector<IgesEntity>& entities)
{
    std::vector<std::string> start{Padded("hostile file made by a test", 72) + "S" + Field(1, 7)};
    const std::string global = "1H,,1H;,4Htest,4Htest,4Htest,4Htest,32,38,6,308,15,4Htest,1.,2,2HMM,1,1.,"
                               "13H200101.000000,1E-06,100.,4Htest,4Htest,11,0,13H200101.000000;";
    std::vector<std::string> globals, directory, parameters;
    // The global section is cut into chunks of 72 columns.
    for (std::size_t at = 0; at < global.size(); at += 72)
        globals.push_back(Padded(global.substr(at, 72), 72) + "G" + Field(long(globals.size() + 1), 7));
    for (std::size_t k = 0; k < entities.size(); ++k)
    {
        const IgesEntity& entity = entities[k];
        const long sequence = long(2 * k + 1);
        std::string text = std::to_string(entity.type) + "," + entity.parameters + ";";
        // The number of the entity's first parameter line, which is the next one still free.
        const long first = long(parameters.size() + 1);
        long lines = 0;
        // Parameter data is cut into chunks of 64 columns. Columns 65–72 of each line carry the
        // owning entity's directory number, so 100 characters take 2 lines.
        for (std::size_t at = 0; at < text.size(); at += 64, ++lines)
            parameters.push_back(Padded(text.substr(at, 64), 64) + Field(sequence) + "P" +
                                 Field(long(parameters.size() + 1), 7));
        // The first directory line holds the type, the pointer to the first parameter line, six
        // zero fields and the status.
        directory.push_back(Field(entity.type) + Field(first) + Field(0) + Field(0) + Field(0) + Field(0) +
                            Field(0) + Field(0) + entity.status + "D" + Field(sequence, 7));
        // The second line holds the type, two zeros, the parameter line count and the form, then
        // three blank fields and a zero.
        directory.push_back(Field(entity.type) + Field(0) + Field(0) + Field(lines) + Field(entity.form) +
                            std::string(24, ' ') + Field(0) + "D" + Field(sequence + 1, 7));
    }
    // The terminate line gives the number of lines in each of the four sections.
    const std::string terminate = "S" + Field(long(start.size()), 7) + "G" + Field(long(globals.size()), 7) +
                                  "D" + Field(long(directory.size()), 7) + "P" +
                                  Field(long(parameters.size()), 7);
    std::string file;
    for (const auto* section : {&start, &globals, &directory, &parameters})
        for (const std::string& line : *section)
            file += line + "\n";
    return file + Padded(terminate, 72) + "T" + Field(1, 7) + "\n";
}

// Sequence number of the directory entry of entity `k` (from 0).
std::string Pointer(std::size_t k)
{
    // Entity 0 gives "1" and entity 3 gives "7".
    return std::to_string(2 * k + 1);
}

// A line from the origin to (1, 0, 0), marked as dependent because other entities point to it.
const IgesEntity kUnitLine{110, 0, "0.,0.,0.,1.,0.,0.", kDependent};

// Returns 1 + 2·depth entities. At depth 2 these are the line (1), a definition pointing to "1"
// (3), its instance pointing to "3" (5), a definition pointing to "5" (7), and the root instance
// pointing to "7" (9).
std::vector<IgesEntity> NestedSubfigures(int depth)
{
    // Each definition (308) holds one instance (408) of the definition before it; the innermost
    // holds a line, and the outermost instance is the file's one root.
    std::vector<IgesEntity> entities{kUnitLine};
    std::size_t inner = 0;
    for (int level = 1; level <= depth; ++level)
    {
        // The parameters are the level, a one-character Hollerith name, a count of one entry, and
        // the pointer to the inner instance, or to the line at level 1.
        entities.push_back({308, 0, std::to_string(level) + ",1Hx,1," + Pointer(inner), kDefinition});
        entities.push_back(
            {408, 0, Pointer(entities.size() - 1) + ",0.,0.,0.,1.", level < depth ? kDependent : kRoot});
        // The instance just added becomes what the next definition holds.
        inner = entities.size() - 1;
    }
    return entities;
}

std::filesystem::path WriteTo(const std::filesystem::path& folder, const std::string& name,
                              const std::string& bytes)
{
    const std::filesystem::path file = folder / name;
    WriteFile(file, bytes);
    return file;
}

// ---- STEP: files OpenCASCADE writes, changed in one place.

std::string WrittenStep(const TopoDS_Shape& shape, const std::filesystem::path& folder)
{
    // The temporary "written.step" is removed once it has been read, so callers should not keep a
    // file of that name in `folder`.
    const std::filesystem::path file = folder / "written.step";
    WriteStep(shape, file);
    std::string text = ReadFile(file);
    std::filesystem::remove(file);
    return text;
}

// `text` with the first match of `pattern` replaced by `replacement` (with $1 and the like).
std::string ReplacedOnce(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    // Uses the standard library's default ECMAScript grammar.
    const std::regex expression(pattern);
    std::smatch match;
    if (!std::regex_search(text, match, expression))
        throw std::runtime_error("the fixture's source does not hold " + pattern);
    // format() expands $1, $2 and so on from the match. Only the first match changes; everything
    // around it is kept as is.
    return match.prefix().str() + match.format(replacement) + match.suffix().str();
}
} // namespace

std::filesystem::path WriteStepAggregateNestedDeep(const std::filesystem::path& folder)
{
    // 70000 opening parentheses, the value 0., then 70000 closing ones, all as a single point's
    // coordinate list.
    const int depth = 70000;
    return WriteTo(folder, "deep aggregate.step",
                   "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                   "FILE_NAME('deep','2020-01-01T00:00:00',(''),(''),'','','');\n"
                   "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n"
                   "#1=CARTESIAN_POINT(''," +
                       std::string(depth, '(') + "0." + std::string(depth, ')') +
                       ");\nENDSEC;\nEND-ISO-10303-21;\n");
}

std::filesystem::path WriteStepCurveSetListingItself(const std::filesystem::path& folder)
{
    BRep_Builder builder;
    TopoDS_Compound edges;
    builder.MakeCompound(edges);
    builder.Add(edges, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Shape());
    builder.Add(edges, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 1, 0), gp_Pnt(1, 1, 0)).Shape());
    // $1 captures "#N = GEOMETRIC_CURVE_SET('',(" and $2 captures N. Inserting "#N," makes the
    // set's first member the set itself.
    return WriteTo(
        folder, "curve set.step",
        ReplacedOnce(WrittenStep(edges, folder), R"((#(\d+) = GEOMETRIC_CURVE_SET\('',\())", "$1#$2,"));
}

// The first oriented edge's reference to its edge is replaced with the oriented edge's own id.
std::filesystem::path WriteStepOrientedEdgeOfItself(const std::filesystem::path& folder)
{
    return WriteTo(folder, "oriented edge.step",
                   ReplacedOnce(WrittenStep(BRepPrimAPI_MakeBox(10, 20, 30).Shape(), folder),
                                R"(#(\d+) = ORIENTED_EDGE\('',\*,\*,#\d+,)",
                                "#$1 = ORIENTED_EDGE('',*,*,#$1,"));
}

std::filesystem::path WriteStepPointAtMinus1E308(const std::filesystem::path& folder)
{
    // The origin of the cylinder's top plane.
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(10, 40).Shape();
    // The z coordinate becomes -1.0E308, close to the most negative finite double.
    return WriteTo(folder, "far point.step",
                   ReplacedOnce(WrittenStep(cylinder, folder), R"(CARTESIAN_POINT\('',\(0\.,0\.,40\.\)\))",
                                "CARTESIAN_POINT('',(0.,0.,-1.0E308))"));
}

std::filesystem::path WriteStepInfinitePcurvePoint(const std::filesystem::path& folder)
{
    // Poles of a B-spline curve in the parameter space of one of the screw's faces, at infinity.
    // One such pole makes the mesher crawl (seconds to tens of seconds, growing along the curve);
    // three in a row keep it busy for good.
    std::string text = ReadFile(SampleFile("step/screw.step"));
    // The first coordinate of each of these three points becomes 1.0E309, which is beyond double
    // range. This relies on the sample file having those ids.
    for (const char* pole : {"#103", "#104", "#105"})
        text = ReplacedOnce(text, std::string(pole) + R"( = CARTESIAN_POINT\('',\([^,]+,)",
                            std::string(pole) + " = CARTESIAN_POINT('',(1.0E309,");
    return WriteTo(folder, "infinite pcurve point.step", text);
}

std::filesystem::path WriteIgesSubfiguresNested1000(const std::filesystem::path& folder)
{
    // 1000 levels give 2001 entities and 4002 directory lines.
    return WriteTo(folder, "subfigures 1000.igs", IgesFile(NestedSubfigures(1000)));
}

std::filesystem::path WriteIgesSubfiguresNested700(const std::filesystem::path& folder)
{
    return WriteTo(folder, "subfigures 700.igs", IgesFile(NestedSubfigures(700)));
}

std::filesystem::path WriteIgesCompositeCurvesNested10000(const std::filesystem::path& folder)
{
    // A chain of 10000 composite curves. Each holds one member, the curve before it, with the line
    // at the bottom and only the last curve as the root.
    std::vector<IgesEntity> entities{kUnitLine};
    for (int level = 1; level <= 10000; ++level)
        entities.push_back({102, 0, "1," + Pointer(entities.size() - 1), level < 10000 ? kDependent : kRoot});
    return WriteTo(folder, "composite curves.igs", IgesFile(entities));
}

std::filesystem::path WriteIgesLineToInfinity(const std::filesystem::path& folder)
{
    // The line's end x is 1.0E309, which does not fit in a double.
    return WriteTo(folder, "line to infinity.igs", IgesFile({{110, 0, "0.,0.,0.,1.0E309,0.,0.", kRoot}}));
}

std::filesystem::path WriteIgesConicOfTheWrongForm(const std::filesystem::path& folder)
{
    // x² + y² - 1 = 0 is a circle; form 2 says hyperbola.
    return WriteTo(folder, "conic.igs", IgesFile({{104, 2, "1.,0.,1.,0.,0.,-1.,0.,1.,0.,0.,1.", kRoot}}));
}
} // namespace testsupport
