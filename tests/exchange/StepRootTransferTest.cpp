// The STEP reader module transfers an assembly's components ahead of it, with OpenCASCADE's
// look-ups made short (StepRootTransfer). Whatever the assembly, the roots must come out exactly as
// OpenCASCADE's own transfer of each root gives them: the same shapes, locations, orientations and
// sharing (within a root and across roots), in the same order. Both roads read the same file in this
// process and their roots are compared as binary BRep, which holds all of that.
#include <BRep_Builder.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ModuleFiles.h"
#include "OccGuard.h"
#include "QuietMessenger.h"
#include "ReaderModule.h"
#include "ShapeBytes.h"
#include "SignalHandling.h"
#include "testsupport/AssemblyFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/TempFolder.h"

namespace
{
TopoDS_Shape Compound(const std::vector<TopoDS_Shape>& shapes)
{
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& shape : shapes)
        builder.Add(compound, shape);
    return compound;
}

std::string TextOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Damage done to the placement of the last component of a file, to take the transfer down its odd
// roads.
enum class Damage
{
    kNone,
    kAxesSwapped,          // the placement's two axes given the other way round
    kRelationshipReversed, // the placement relates the assembly to the component
    kAxisWithoutOrigin,    // the assembly's axis has no origin: the transfer raises
    kAxisOfNoDirection,    // the assembly's axis points nowhere
};

// Replaces the last match of `pattern` in `text` as `format` says (std::regex_replace's format).
std::string ReplacedLast(const std::string& text, const std::regex& pattern, const std::string& format)
{
    std::smatch last;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        last = *it;
    if (last.empty())
        return text;
    return text.substr(0, static_cast<std::size_t>(last.position(0))) + last.format(format) +
           text.substr(static_cast<std::size_t>(last.position(0) + last.length(0)));
}

std::string Damaged(const std::string& text, Damage damage)
{
    const std::regex axes(R"(ITEM_DEFINED_TRANSFORMATION\('([^']*)','([^']*)',(#\d+),(#\d+)\))");
    std::string second;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), axes); it != std::sregex_iterator(); ++it)
        second = (*it)[4];
    switch (damage)
    {
    case Damage::kAxesSwapped:
        return ReplacedLast(text, axes, "ITEM_DEFINED_TRANSFORMATION('$1','$2',$4,$3)");
    case Damage::kRelationshipReversed:
        return ReplacedLast(text,
                            std::regex(R"(REPRESENTATION_RELATIONSHIP\('([^']*)','([^']*)',(#\d+),(#\d+)\))"),
                            "REPRESENTATION_RELATIONSHIP('$1','$2',$4,$3)");
    case Damage::kAxisWithoutOrigin:
        return ReplacedLast(text, std::regex("\n" + second + R"( = AXIS2_PLACEMENT_3D\('([^']*)',#\d+,)"),
                            "\n" + second + " = AXIS2_PLACEMENT_3D('$1',$$,");
    case Damage::kAxisOfNoDirection:
    {
        std::smatch axis;
        if (second.empty() ||
            !std::regex_search(text, axis,
                               std::regex("\n" + second + R"( = AXIS2_PLACEMENT_3D\('[^']*',#\d+,(#\d+),)")))
            return text;
        const std::string direction = axis[1];
        return ReplacedLast(text, std::regex("\n" + direction + R"( = DIRECTION\('([^']*)',\([^)]*\)\);)"),
                            "\n" + direction + " = DIRECTION('$1',(0.,0.,0.));");
    }
    case Damage::kNone:
        break;
    }
    return text;
}

// The roots of a file as one compound in binary BRep, and the solids in them.
struct Roots
{
    std::string bytes;
    int solids = 0;
};

Roots Collected(const std::vector<TopoDS_Shape>& shapes)
{
    Roots roots;
    const TopoDS_Shape all = Compound(shapes);
    roots.bytes = exchange::ShapeToBytes(all);
    for (TopExp_Explorer it(all, TopAbs_SOLID); it.More(); it.Next())
        ++roots.solids;
    return roots;
}

// OpenCASCADE alone: each root transferred by the transfer reader, as XSControl_Reader does.
Roots PlainRoad(const std::filesystem::path& file)
{
    exchange::QuietMessenger quiet;
    STEPControl_Reader reader;
    EXPECT_EQ(reader.ReadFile(file.string().c_str()), IFSelect_RetDone);
    const Handle(XSControl_TransferReader)& transfer = reader.WS()->TransferReader();
    transfer->BeginTransfer();
    std::vector<TopoDS_Shape> shapes;
    for (Standard_Integer i = 1; i <= reader.NbRootsForTransfer(); ++i)
    {
        // A root whose transfer raised gives nothing, on both roads.
        occt::Guarded(
            [&]
            {
                const Handle(Standard_Transient) root = reader.RootForTransfer(i);
                if (transfer->TransferOne(root) != 0 && !transfer->ShapeResult(root).IsNull())
                    shapes.push_back(transfer->ShapeResult(root));
            });
    }
    return Collected(shapes);
}

// The reader module's road, as the worker takes it.
Roots ModuleRoad(const std::filesystem::path& file)
{
    std::string failure;
    const std::string module = std::string(TARVEX_BIN_DIR) + "/tarvex-exchange-step.so";
    const auto newReader = reinterpret_cast<TarvexNewReaderFunction>(
        exchange::LoadModuleSymbol(module, TARVEX_NEW_READER_SYMBOL, failure));
    const auto newRootTransfer = reinterpret_cast<TarvexNewRootTransferFunction>(
        exchange::LoadModuleSymbol(module, TARVEX_NEW_ROOT_TRANSFER_SYMBOL, failure));
    if (!newReader || !newRootTransfer)
    {
        ADD_FAILURE() << failure;
        return Roots();
    }
    exchange::QuietMessenger quiet;
    const std::unique_ptr<XSControl_Reader> reader(newReader());
    EXPECT_EQ(reader->ReadFile(file.string().c_str()), IFSelect_RetDone);
    reader->WS()->TransferReader()->BeginTransfer();
    const std::unique_ptr<RootTransfer> transfer(newRootTransfer(*reader));
    std::vector<TopoDS_Shape> shapes;
    for (Standard_Integer i = 1; i <= reader->NbRootsForTransfer(); ++i)
    {
        occt::Guarded(
            [&]
            {
                const TopoDS_Shape shape = transfer->Transfer(i, Message_ProgressRange());
                if (!shape.IsNull())
                    shapes.push_back(shape);
            });
    }
    return Collected(shapes);
}

struct AssemblyCase
{
    const char* name;
    // The roots written to the file; none for a sample file.
    std::function<std::vector<TopoDS_Shape>()> roots;
    Damage damage = Damage::kNone;
    const char* sample = nullptr;
    int solids = -1; // of all the roots, as both roads give them; -1 when the file decides
};

class AssemblyTransfer : public ::testing::TestWithParam<AssemblyCase>
{
};

TEST_P(AssemblyTransfer, GivesTheRootsOfOpenCascadesOwnTransfer)
{
    exchange::EnsureSignalHandlers();
    const AssemblyCase& test = GetParam();
    testsupport::TempFolder folder;
    std::filesystem::path file = folder / "assembly.step";
    if (test.sample)
        file = testsupport::SampleFile(test.sample);
    else
    {
        testsupport::WriteStepAssembly(test.roots(), file);
        if (test.damage != Damage::kNone)
        {
            const std::string text = TextOf(file);
            const std::string damaged = Damaged(text, test.damage);
            ASSERT_NE(damaged, text) << "the fixture has no placement to damage";
            std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        }
    }
    const Roots plain = PlainRoad(file);
    if (test.solids >= 0)
    {
        EXPECT_EQ(plain.solids, test.solids);
    }
    // In the reader's process alone, and with the components in three processes of their own.
    for (const char* processes : {"1", "3"})
    {
        SCOPED_TRACE(std::string("processes: ") + processes);
        const testsupport::EnvironmentGuard inProcesses("TARVEX_TRANSFER_PROCESSES", processes);
        const Roots ours = ModuleRoad(file);
        EXPECT_EQ(ours.solids, plain.solids);
        EXPECT_EQ(ours.bytes.size(), plain.bytes.size());
        EXPECT_TRUE(ours.bytes == plain.bytes) << "the roots differ from OpenCASCADE's own transfer";
    }
}

using testsupport::AssemblyPart;
using testsupport::PlacedInstances;

std::vector<TopoDS_Shape> OnePartPlaced(int times)
{
    return {PlacedInstances(AssemblyPart(), times)};
}

const AssemblyCase kAssemblies[] = {
    {"DistinctParts", [] { return std::vector{testsupport::ManyDistinctSolids(40)}; }, Damage::kNone, nullptr,
     40},
    {"OnePartOnce", [] { return OnePartPlaced(1); }, Damage::kNone, nullptr, 1},
    {"OnePartPlaced15Times", [] { return OnePartPlaced(15); }, Damage::kNone, nullptr, 15},
    {"OnePartPlaced16Times", [] { return OnePartPlaced(16); }, Damage::kNone, nullptr, 16},
    {"OnePartPlaced17Times", [] { return OnePartPlaced(17); }, Damage::kNone, nullptr, 17},
    {"OnePartPlaced2000Times", [] { return OnePartPlaced(2000); }, Damage::kNone, nullptr, 2000},
    {"NestedSubAssemblies", [] { return std::vector{testsupport::NestedAssembly(AssemblyPart())}; },
     Damage::kNone, nullptr, 27},
    {"SubAssemblyPlacedManyTimes",
     [] { return std::vector{PlacedInstances(testsupport::ManyDistinctSolids(12), 25)}; }, Damage::kNone,
     nullptr, 300},
    {"MirroredInstance", [] { return std::vector{testsupport::MirroredPair(AssemblyPart())}; }, Damage::kNone,
     nullptr, 2},
    {"PlacedPartsAmongOthers",
     []
     {
         // Two parts placed again and again among parts of their own and a sub-assembly, in one
         // root: the components fall in groups that share a part, the groups in processes.
         const TopoDS_Shape part = AssemblyPart(), other = testsupport::ManyDistinctSolids(1);
         std::vector<TopoDS_Shape> components{testsupport::NestedAssembly(part)};
         for (int i = 0; i < 12; ++i)
             components.push_back(PlacedInstances(i % 3 == 0   ? part
                                                  : i % 3 == 1 ? other
                                                               : AssemblyPart(),
                                                  1 + i % 4));
         components.push_back(testsupport::ManyDistinctSolids(30));
         return std::vector{Compound(components)};
     },
     Damage::kNone, nullptr, 27 + 30 + 30},
    {"SolidsSharingFaces", [] { return std::vector{testsupport::SolidsSharingFaces()}; }, Damage::kNone,
     nullptr, 3},
    {"PartsSharedBetweenRoots",
     []
     {
         const TopoDS_Shape part = AssemblyPart();
         return std::vector{PlacedInstances(part, 3), PlacedInstances(part, 20), part,
                            testsupport::NestedAssembly(part)};
     },
     // The part alone is the product the others place: no root of its own.
     Damage::kNone, nullptr, 50},
    {"ComponentsWithoutShape",
     []
     {
         return std::vector{Compound(
             {AssemblyPart(), PlacedInstances(Compound({}), 12), PlacedInstances(AssemblyPart(), 10)})};
     },
     Damage::kNone, nullptr, 11},
    {"AxesOfAPlacementSwapped", [] { return OnePartPlaced(20); }, Damage::kAxesSwapped},
    {"PlacementReversed", [] { return OnePartPlaced(20); }, Damage::kRelationshipReversed},
    {"AxisWithoutOrigin", [] { return OnePartPlaced(20); }, Damage::kAxisWithoutOrigin},
    {"AxisOfNoDirection", [] { return OnePartPlaced(20); }, Damage::kAxisOfNoDirection},
    {"ScrewSample", {}, Damage::kNone, "step/screw.step"},
    {"LinkrodsSample", {}, Damage::kNone, "step/linkrods.step"},
};

INSTANTIATE_TEST_SUITE_P(Step, AssemblyTransfer, ::testing::ValuesIn(kAssemblies),
                         [](const ::testing::TestParamInfo<AssemblyCase>& info) { return info.param.name; });
} // namespace
