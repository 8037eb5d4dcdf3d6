// The reader modules transfer roots their own way: a STEP assembly's components ahead of it, with
// OpenCASCADE's look-ups made short (StepRootTransfer), and a large assembly's components or a large
// IGES group's members in processes of their own (ForkedTransfer, IgesRootTransfer). Whatever the
// model, the roots must come out as OpenCASCADE's own transfer of each root gives them: the same
// shapes, locations, orientations and sharing (within a root and across roots), in the same order.
// Both roads read the same file in this process and their roots are compared as binary BRep, which
// holds all of that.
#include <BRep_Builder.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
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
#include "testsupport/FixtureShapes.h"
#include "testsupport/TempFolder.h"

namespace
{
using testsupport::Compound;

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

enum class Format
{
    kStep,
    kIges,
};

// The roots of a file as one compound in binary BRep, and the solids and faces in them.
struct Roots
{
    std::string bytes;
    int solids = 0;
    int faces = 0;
};

Roots Collected(const std::vector<TopoDS_Shape>& shapes)
{
    Roots roots;
    const TopoDS_Shape all = Compound(shapes);
    roots.bytes = exchange::ShapeToBytes(all);
    for (TopExp_Explorer it(all, TopAbs_SOLID); it.More(); it.Next())
        ++roots.solids;
    for (TopExp_Explorer it(all, TopAbs_FACE); it.More(); it.Next())
        ++roots.faces;
    return roots;
}

// The roots as whatever reads binary BRep gets them: a direction OpenCASCADE left a last bit off
// unit length comes back unit. The roots a process hands back have been read so (the ones the
// library gets from the worker always are).
std::string AsReadBack(const std::string& bytes)
{
    return exchange::ShapeToBytes(exchange::ShapeFromBytes(bytes));
}

std::unique_ptr<XSControl_Reader> PlainReader(Format format)
{
    if (format == Format::kIges)
        return std::make_unique<IGESControl_Reader>();
    return std::make_unique<STEPControl_Reader>();
}

// OpenCASCADE alone: each root transferred by the transfer reader, as XSControl_Reader does.
Roots PlainRoad(const std::filesystem::path& file, Format format)
{
    exchange::QuietMessenger quiet;
    const std::unique_ptr<XSControl_Reader> reader = PlainReader(format);
    EXPECT_EQ(reader->ReadFile(file.string().c_str()), IFSelect_RetDone);
    const Handle(XSControl_TransferReader)& transfer = reader->WS()->TransferReader();
    transfer->BeginTransfer();
    std::vector<TopoDS_Shape> shapes;
    for (Standard_Integer i = 1; i <= reader->NbRootsForTransfer(); ++i)
    {
        // A root whose transfer raised gives nothing, on both roads.
        occt::Guarded(
            [&]
            {
                const Handle(Standard_Transient) root = reader->RootForTransfer(i);
                if (transfer->TransferOne(root) != 0 && !transfer->ShapeResult(root).IsNull())
                    shapes.push_back(transfer->ShapeResult(root));
            });
    }
    return Collected(shapes);
}

// The reader module's road, as the worker takes it.
Roots ModuleRoad(const std::filesystem::path& file, Format format)
{
    std::string failure;
    const std::string module =
        std::string(TARVEX_BIN_DIR) +
        (format == Format::kIges ? "/tarvex-exchange-iges.so" : "/tarvex-exchange-step.so");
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

using Writer = std::function<void(const std::filesystem::path&)>;

// Each of `roots` a root of its own in a STEP file, written as an assembly.
Writer Step(std::function<std::vector<TopoDS_Shape>()> roots)
{
    return [roots](const std::filesystem::path& file) { testsupport::WriteStepAssembly(roots(), file); };
}

// `shape` as IGES BRep entities (solids, shells, faces), or as loose trimmed surfaces.
Writer Iges(std::function<TopoDS_Shape()> shape, bool asFaces = false)
{
    return [shape, asFaces](const std::filesystem::path& file)
    {
        if (!asFaces)
            return testsupport::WriteIges(shape(), file);
        exchange::QuietMessenger quiet;
        IGESControl_Controller::Init();
        IGESControl_Writer writer("MM", 0);
        writer.AddShape(shape());
        writer.ComputeModel();
        if (!writer.Write(file.string().c_str()))
            throw std::runtime_error("cannot write IGES fixture " + file.string());
    };
}

struct ModelCase
{
    const char* name;
    Format format;
    Writer write; // none for a sample file
    Damage damage = Damage::kNone;
    const char* sample = nullptr;
    int solids = -1; // of all the roots, as both roads give them; -1 when the file decides
};

class RootTransfer : public ::testing::TestWithParam<ModelCase>
{
};

TEST_P(RootTransfer, GivesTheRootsOfOpenCascadesOwnTransfer)
{
    exchange::EnsureSignalHandlers();
    const ModelCase& test = GetParam();
    testsupport::TempFolder folder;
    std::filesystem::path file = folder / (test.format == Format::kIges ? "model.igs" : "model.step");
    if (test.sample)
        file = testsupport::SampleFile(test.sample);
    else
    {
        test.write(file);
        if (test.damage != Damage::kNone)
        {
            const std::string text = TextOf(file);
            const std::string damaged = Damaged(text, test.damage);
            ASSERT_NE(damaged, text) << "the fixture has no placement to damage";
            std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        }
    }
    const Roots plain = PlainRoad(file, test.format);
    if (test.solids >= 0)
    {
        EXPECT_EQ(plain.solids, test.solids);
    }
    // Only a transfer that raises gives nothing: the fixtures are what they are meant to be.
    if (test.damage != Damage::kAxisWithoutOrigin)
    {
        EXPECT_GT(plain.faces, 0);
    }
    // In the reader's process alone, byte for byte; with the work in three processes of their own,
    // as whatever reads the roots gets them.
    for (const char* processes : {"1", "3"})
    {
        SCOPED_TRACE(std::string("processes: ") + processes);
        const testsupport::EnvironmentGuard inProcesses("TARVEX_TRANSFER_PROCESSES", processes);
        const Roots ours = ModuleRoad(file, test.format);
        EXPECT_EQ(ours.solids, plain.solids);
        EXPECT_EQ(ours.faces, plain.faces);
        EXPECT_EQ(ours.bytes.size(), plain.bytes.size());
        const bool alike = processes == std::string("1") ? ours.bytes == plain.bytes
                                                         : AsReadBack(ours.bytes) == AsReadBack(plain.bytes);
        EXPECT_TRUE(alike) << "the roots differ from OpenCASCADE's own transfer";
    }
}

using testsupport::AssemblyPart;
using testsupport::PlacedInstances;

Writer OnePartPlaced(int times)
{
    return Step([times] { return std::vector{PlacedInstances(AssemblyPart(), times)}; });
}

TopoDS_Shape PlacedPartsAmongOthers()
{
    // Two parts placed again and again among parts of their own and a sub-assembly, in one root:
    // the components fall in groups that share a part, the groups in processes.
    const TopoDS_Shape part = AssemblyPart(), other = testsupport::ManyDistinctSolids(1);
    std::vector<TopoDS_Shape> components{testsupport::NestedAssembly(part)};
    for (int i = 0; i < 12; ++i)
        components.push_back(PlacedInstances(i % 3 == 0   ? part
                                             : i % 3 == 1 ? other
                                                          : AssemblyPart(),
                                             1 + i % 4));
    components.push_back(testsupport::ManyDistinctSolids(30));
    return Compound(components);
}

const ModelCase kModels[] = {
    {"DistinctParts", Format::kStep, Step([] { return std::vector{testsupport::ManyDistinctSolids(40)}; }),
     Damage::kNone, nullptr, 40},
    {"OnePartOnce", Format::kStep, OnePartPlaced(1), Damage::kNone, nullptr, 1},
    {"OnePartPlaced15Times", Format::kStep, OnePartPlaced(15), Damage::kNone, nullptr, 15},
    {"OnePartPlaced16Times", Format::kStep, OnePartPlaced(16), Damage::kNone, nullptr, 16},
    {"OnePartPlaced17Times", Format::kStep, OnePartPlaced(17), Damage::kNone, nullptr, 17},
    {"OnePartPlaced2000Times", Format::kStep, OnePartPlaced(2000), Damage::kNone, nullptr, 2000},
    {"NestedSubAssemblies", Format::kStep,
     Step([] { return std::vector{testsupport::NestedAssembly(AssemblyPart())}; }), Damage::kNone, nullptr,
     27},
    {"SubAssemblyPlacedManyTimes", Format::kStep,
     Step([] { return std::vector{PlacedInstances(testsupport::ManyDistinctSolids(12), 25)}; }),
     Damage::kNone, nullptr, 300},
    {"MirroredInstance", Format::kStep,
     Step([] { return std::vector{testsupport::MirroredPair(AssemblyPart())}; }), Damage::kNone, nullptr, 2},
    {"PlacedPartsAmongOthers", Format::kStep, Step([] { return std::vector{PlacedPartsAmongOthers()}; }),
     Damage::kNone, nullptr, 27 + 30 + 30},
    {"SolidsSharingFaces", Format::kStep, Step([] { return std::vector{testsupport::SolidsSharingFaces()}; }),
     Damage::kNone, nullptr, 3},
    {"PartsSharedBetweenRoots", Format::kStep,
     Step(
         []
         {
             const TopoDS_Shape part = AssemblyPart();
             return std::vector{PlacedInstances(part, 3), PlacedInstances(part, 20), part,
                                testsupport::NestedAssembly(part)};
         }),
     // The part alone is the product the others place: no root of its own.
     Damage::kNone, nullptr, 50},
    {"ComponentsWithoutShape", Format::kStep,
     Step(
         []
         {
             return std::vector{Compound(
                 {AssemblyPart(), PlacedInstances(Compound({}), 12), PlacedInstances(AssemblyPart(), 10)})};
         }),
     Damage::kNone, nullptr, 11},
    {"AxesOfAPlacementSwapped", Format::kStep, OnePartPlaced(20), Damage::kAxesSwapped},
    {"PlacementReversed", Format::kStep, OnePartPlaced(20), Damage::kRelationshipReversed},
    {"AxisWithoutOrigin", Format::kStep, OnePartPlaced(20), Damage::kAxisWithoutOrigin},
    {"AxisOfNoDirection", Format::kStep, OnePartPlaced(20), Damage::kAxisOfNoDirection},
    {"ScrewSample", Format::kStep, {}, Damage::kNone, "step/screw.step"},
    {"LinkrodsSample", Format::kStep, {}, Damage::kNone, "step/linkrods.step"},
    // An IGES file's one root, a group of every surface of the model.
    {"IgesCylinderFaces", Format::kIges, Iges([] { return testsupport::CylinderGrid(90); }, true)},
    {"IgesSolids", Format::kIges, Iges([] { return testsupport::ManyDistinctSolids(60); }), Damage::kNone,
     nullptr, 60},
    {"IgesPlacedParts", Format::kIges, Iges([] { return PlacedInstances(AssemblyPart(), 40); })},
    {"IgesNestedAssembly", Format::kIges, Iges([] { return testsupport::NestedAssembly(AssemblyPart()); })},
    {"IgesPlacedPartsAmongOthers", Format::kIges, Iges(PlacedPartsAmongOthers)},
    {"IgesSolidsSharingFaces", Format::kIges, Iges([] { return testsupport::SolidsSharingFaces(); })},
    {"BearingSample", Format::kIges, {}, Damage::kNone, "iges/bearing.iges"},
    {"HammerSample", Format::kIges, {}, Damage::kNone, "iges/hammer.iges"},
};

INSTANTIATE_TEST_SUITE_P(Models, RootTransfer, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });
} // namespace
