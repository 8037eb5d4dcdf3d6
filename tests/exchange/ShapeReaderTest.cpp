// IGES and STEP readers: the real sample files, compounds opened up, and every way a file can
// be bad.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Trsf.hxx>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/FixtureFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/Files.h"
#include "testsupport/PeakMemory.h"
#include "testsupport/TempFolder.h"
#include "exchange/QVLIGES2.h"
#include "exchange/QVLSTEP2.h"
#include "framework/TextEncoding.h"
#include "testsupport/ParamName.h"

using namespace testsupport;

namespace
{
enum class Format
{
    Iges,
    Step
};

// Sends the path to the reader for the format. `open` is 1 to open compounds up and 0 to keep
// shapes as transferred. The result is the reader's: 1 on success, 0 on failure.
int ReadAs(Format format, const std::filesystem::path& file, const Handle(TopTools_HSequenceOfShape) & shapes,
           int open = 1)
{
    // The UTF-8 round trip keeps spaces and non-ASCII letters in the path intact.
    CString path(framework::FromUtf8(file.u8string()));
    return format == Format::Iges ? QVLIGES2::Read(path, shapes, open) : QVLSTEP2::Read(path, shapes, open);
}

// Each reader keeps its own last error, so the error must be read from the same format that was
// just read.
CString ErrorOf(Format format)
{
    return format == Format::Iges ? QVLIGES2::GetError() : QVLSTEP2::GetError();
}

std::map<TopAbs_ShapeEnum, int> CountTypes(const TopTools_HSequenceOfShape& shapes)
{
    std::map<TopAbs_ShapeEnum, int> counts;
    for (int i = 1; i <= shapes.Length(); ++i)
        ++counts[shapes.Value(i).ShapeType()];
    return counts;
}

struct SampleCase
{
    const char* file;
    Format format;
    TopAbs_ShapeEnum type;
    // For example, bearing.iges holds one shape as transferred and 213 faces once opened up.
    int opened;   // top-level shapes with compounds opened up
    int unopened; // top-level shapes as transferred
};

// Lets gtest print a case by its file name instead of as raw bytes.
void PrintTo(const SampleCase& c, std::ostream* out)
{
    *out << c.file;
}

class SampleFiles : public testing::TestWithParam<SampleCase>
{
};

TEST_P(SampleFiles, GiveTheirShapesWithCompoundsOpenedUp)
{
    const SampleCase& c = GetParam();
    Handle(TopTools_HSequenceOfShape) opened = new TopTools_HSequenceOfShape();
    ASSERT_EQ(ReadAs(c.format, SampleFile(c.file), opened, 1), 1) << framework::ToUtf8(ErrorOf(c.format));
    EXPECT_EQ(opened->Length(), c.opened);
    // Equal to the total length, so every top-level shape must be of the expected type.
    EXPECT_EQ(CountTypes(*opened)[c.type], c.opened);

    Handle(TopTools_HSequenceOfShape) asIs = new TopTools_HSequenceOfShape();
    // Same file with open = 0: the count of top-level shapes before any compound is opened.
    ASSERT_EQ(ReadAs(c.format, SampleFile(c.file), asIs, 0), 1);
    EXPECT_EQ(asIs->Length(), c.unopened);
}

// ParamName turns the sample path into a legal test name.
INSTANTIATE_TEST_SUITE_P(Occt, SampleFiles,
                         testing::Values(SampleCase{"iges/bearing.iges", Format::Iges, TopAbs_FACE, 213, 1},
                                         SampleCase{"iges/hammer.iges", Format::Iges, TopAbs_FACE, 45, 1},
                                         SampleCase{"step/screw.step", Format::Step, TopAbs_SOLID, 1, 1},
                                         SampleCase{"step/linkrods.step", Format::Step, TopAbs_SOLID, 1, 1}),
                         [](const testing::TestParamInfo<SampleCase>& info)
                         { return testsupport::ParamName(info.param.file); });

// Adds a translation to the shape's location; the geometry itself is left as it is.
TopoDS_Shape Moved(const TopoDS_Shape& shape, const gp_Vec& by)
{
    gp_Trsf move;
    move.SetTranslation(by);
    return shape.Moved(TopLoc_Location(move));
}

// A nested compound whose parts sit at locations of their own: opening it up must keep every
// part where it was in the model.
TEST(CompoundOpening, ComposesLocationsOfNestedCompounds)
{
    BRep_Builder builder;
    TopoDS_Compound inner, outer;
    builder.MakeCompound(inner);
    builder.MakeCompound(outer);
    builder.Add(inner, Moved(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Shape(), gp_Vec(10, 0, 0)));
    builder.Add(inner, BRepPrimAPI_MakeBox(1, 1, 1).Shape());
    builder.Add(outer, BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Shape());
    builder.Add(outer, Moved(inner, gp_Vec(0, 100, 0)));

    TempFolder folder;
    for (Format format : {Format::Step, Format::Iges})
    {
        SCOPED_TRACE(format == Format::Step ? "STEP" : "IGES");
        const auto file = folder.file(format == Format::Step ? "nested.step" : "nested.iges");
        format == Format::Step ? WriteStep(outer, file) : WriteIges(outer, file);
        Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
        ASSERT_EQ(ReadAs(format, file, shapes), 1) << framework::ToUtf8(ErrorOf(format));
        auto counts = CountTypes(*shapes);
        // Opening must dissolve both the outer and the inner compound, leaving none at top level.
        EXPECT_EQ(counts[TopAbs_COMPOUND], 0);
        EXPECT_EQ(counts[TopAbs_EDGE], 1);
        EXPECT_EQ(counts[TopAbs_VERTEX], 1);
        // The box is accepted as either a solid or a shell, whichever the format gives back, but
        // only one of them.
        EXPECT_EQ(counts[TopAbs_SOLID] + counts[TopAbs_SHELL], 1);
        for (int i = 1; i <= shapes->Length(); ++i)
        {
            if (shapes->Value(i).ShapeType() == TopAbs_VERTEX)
            {
                // Compared within 1e-9, since the locations are composed in floating point.
                EXPECT_LT(BRep_Tool::Pnt(TopoDS::Vertex(shapes->Value(i))).Distance(gp_Pnt(11, 102, 3)),
                          1e-9);
            }
        }
    }
}

TEST(ShapeReader, ReadsPathsWithSpacesAndNonAsciiLetters)
{
    TempFolder folder;
    // Both the folder and the file names carry spaces and non-ASCII letters, and the extensions
    // are upper-case.
    std::filesystem::create_directory(folder.file("Zeichnungen für Größe"));
    for (auto [sample, name, format] : {std::tuple{"iges/hammer.iges", "Hämmer Ø 2.IGES", Format::Iges},
                                        std::tuple{"step/screw.step", "vis à tête.STEP", Format::Step}})
    {
        const auto target = folder.file(std::string("Zeichnungen für Größe/") + name);
        std::filesystem::copy_file(SampleFile(sample), target);
        Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
        EXPECT_EQ(ReadAs(format, target, shapes), 1) << framework::ToUtf8(ErrorOf(format));
        EXPECT_GT(shapes->Length(), 0);
    }
}

struct BadFileCase
{
    const char* name;
    Format format;
    // Makes the bad input inside `folder` and returns its path.
    std::filesystem::path (*make)(const TempFolder& folder);
    // Searched for as a substring of the error. Where it is a file name, the message must name the
    // file it failed on.
    const wchar_t* expected; // part of the reason
};

void PrintTo(const BadFileCase& c, std::ostream* out)
{
    *out << c.name;
}

// Cuts the sample mid-file at half its byte count.
std::string HalfOf(const std::string& bytes)
{
    return bytes.substr(0, bytes.size() / 2);
}

const BadFileCase kBadFiles[] = {
    {"MissingIges", Format::Iges, [](const TempFolder& f) { return f.file("nothing here.igs"); },
     L"does not exist"},
    {"MissingStep", Format::Step, [](const TempFolder& f) { return f.file("gone/nothing.stp"); },
     L"does not exist"},
    {"Folder", Format::Step,
     [](const TempFolder& f)
     {
         // A directory named like a STEP file, so the extension alone cannot tell it apart.
         std::filesystem::create_directory(f.file("a.step"));
         return f.file("a.step");
     },
     L"folder"},
    {"EmptyIges", Format::Iges,
     [](const TempFolder& f)
     {
         // A zero-length file, expected to be reported as empty.
         WriteFile(f.file("empty.igs"), "");
         return f.file("empty.igs");
     },
     L"empty"},
    {"GarbageIges", Format::Iges,
     [](const TempFolder& f)
     {
         // A fixed, repeatable run of 5000 bytes.
         std::string noise;
         for (int i = 0; i < 5000; ++i)
             noise += static_cast<char>((i * 7919) % 251);
         WriteFile(f.file("noise.iges"), noise);
         return f.file("noise.iges");
     },
     L"noise.iges"},
    {"TextStep", Format::Step,
     [](const TempFolder& f)
     {
         WriteFile(f.file("letter.step"), "Dear colleague,\nplease find the drawing attached.\n");
         return f.file("letter.step");
     },
     L"letter.step"},
    {"TruncatedStep", Format::Step,
     [](const TempFolder& f)
     {
         // Half of a valid STEP sample; the error is expected to name the file.
         WriteFile(f.file("half.step"), HalfOf(ReadFile(SampleFile("step/screw.step"))));
         return f.file("half.step");
     },
     L"half.step"},
    {"TruncatedIges", Format::Iges,
     [](const TempFolder& f)
     {
         // Half of a valid IGES sample; here the error must say the file is incomplete.
         WriteFile(f.file("half.iges"), HalfOf(ReadFile(SampleFile("iges/hammer.iges"))));
         return f.file("half.iges");
     },
     L"incomplete"},
    {"StepReadAsIges", Format::Iges,
     [](const TempFolder& f)
     {
         // Valid content of the other format behind a misleading extension.
         std::filesystem::copy_file(SampleFile("step/screw.step"), f.file("screw.igs"));
         return f.file("screw.igs");
     },
     L"screw.igs"},
    {"IgesReadAsStep", Format::Step,
     [](const TempFolder& f)
     {
         std::filesystem::copy_file(SampleFile("iges/hammer.iges"), f.file("hammer.stp"));
         return f.file("hammer.stp");
     },
     L"hammer.stp"},
};

class BadFiles : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadFiles, FailWithAReasonAndLeaveTheSequenceAlone)
{
    const BadFileCase& c = GetParam();
    TempFolder folder;
    const auto file = c.make(folder);
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    // A shape already in the sequence. A failed read must neither add to it nor clear it, and
    // IsSame checks that it is the very same shape and location.
    const TopoDS_Shape earlier = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Shape();
    shapes->Append(earlier);

    EXPECT_EQ(ReadAs(c.format, file, shapes), 0);
    const std::wstring error = ErrorOf(c.format).str();
    EXPECT_NE(error.find(c.expected), std::wstring::npos) << framework::ToUtf8(ErrorOf(c.format));
    // ASSERT stops the test before Value(1) could be reached on an emptied sequence.
    ASSERT_EQ(shapes->Length(), 1);
    EXPECT_TRUE(shapes->Value(1).IsSame(earlier));
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadFiles, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// The completeness check of IGES files looks at a bounded start and end: a gigabyte without line
// breaks (stored sparse) whose first record claims the fixed form costs no more memory than a
// small file, and fails as incomplete.
TEST(ShapeReader, IgesFileWithoutLineBreaksIsCheckedInBoundedMemory)
{
    TempFolder folder;
    const auto file = folder.file("one line.igs");
    // 72 spaces, then 'S' in column 73 and a sequence number ending in column 80, as in an IGES
    // fixed-form start record. The rest of the file, up to 1 << 30 bytes, is a hole.
    WriteSparseFile(file, std::string(72, ' ') + "S      1", std::uintmax_t(1) << 30);
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    // The peak is a high-water mark, so the difference is the growth during this read; the bound
    // is 64 << 20 bytes, 64 MiB.
    const std::size_t before = PeakResidentBytes();
    EXPECT_EQ(ReadAs(Format::Iges, file, shapes), 0);
    EXPECT_LT(PeakResidentBytes() - before, std::size_t(64) << 20);
    EXPECT_NE(QVLIGES2::GetError().str().find(L"incomplete"), std::wstring::npos)
        << framework::ToUtf8(QVLIGES2::GetError());
}

TEST(ShapeReader, UnreadableFileFails)
{
    // Permission bits do not stop root from reading, so the failure could not happen under root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    const auto file = folder.file("locked.step");
    std::filesystem::copy_file(SampleFile("step/screw.step"), file);
    // With no permission bits left, opening the file fails even for its owner.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    EXPECT_EQ(ReadAs(Format::Step, file, shapes), 0);
    EXPECT_NE(QVLSTEP2::GetError().str().find(L"permission denied"), std::wstring::npos);
}

TEST(ShapeReader, NullSequenceFails)
{
    // A null sequence handle must fail with a non-empty error in both readers.
    EXPECT_EQ(QVLSTEP2::Read(CString(SampleFile("step/screw.step").c_str()), nullptr, 1), 0);
    EXPECT_FALSE(QVLSTEP2::GetError().IsEmpty());
    EXPECT_EQ(QVLIGES2::Read(CString(SampleFile("iges/hammer.iges").c_str()), nullptr, 1), 0);
    EXPECT_FALSE(QVLIGES2::GetError().IsEmpty());
}

// Regression: OpenCASCADE 7.6 dies with a segmentation fault on a STEP file whose face bound
// names an entity that is not in the file. The reader must survive it, in this very process.
TEST(ShapeReader, FaceBoundToMissingEntityIsNoCrash)
{
    TempFolder folder;
    std::string text = ReadFile(SampleFile("step/screw.step"));
    // The exact line in the screw sample. The ASSERT stops the test if the sample lacks it, so the
    // damage is never skipped silently.
    const std::string bound = "#15 = FACE_BOUND('',#16,.F.);";
    const size_t at = text.find(bound);
    ASSERT_NE(at, std::string::npos);
    // Points the bound at an entity number the file does not contain.
    text.replace(at, bound.size(), "#15 = FACE_BOUND('',#999999,.F.);");
    const auto file = folder.file("damaged screw.step");
    WriteFile(file, text);

    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    EXPECT_EQ(ReadAs(Format::Step, file, shapes), 0);
    EXPECT_NE(QVLSTEP2::GetError().Find(L"damaged screw.step"), -1)
        << framework::ToUtf8(QVLSTEP2::GetError());
    // A fresh empty sequence must stay empty after the failure.
    EXPECT_EQ(shapes->Length(), 0);
    // The process is still alive and the reader still works.
    Handle(TopTools_HSequenceOfShape) again = new TopTools_HSequenceOfShape();
    // A second read in the same process shows that the failure left the reader usable.
    EXPECT_EQ(ReadAs(Format::Step, SampleFile("step/screw.step"), again), 1);
}
} // namespace

// Regression: a worker started ahead of its job (when the library loaded, or beside the last read)
// must not run a job under a memory limit that was changed after it started.
TEST(ShapeReader, MemoryLimitSetAfterTheLibraryLoadedApplies)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The check appears twice, once through GCC's sanitizer macros and once through clang's
    // __has_feature.
    GTEST_SKIP() << "sanitizer builds leave the worker without a memory limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    GTEST_SKIP() << "sanitizer builds leave the worker without a memory limit";
#endif
#endif
    // This first read happens before the limit changes, so a worker already started exists when
    // the next read runs.
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    ASSERT_EQ(ReadAs(Format::Step, SampleFile("step/screw.step"), shapes), 1)
        << framework::ToUtf8(QVLSTEP2::GetError());
    {
        // Sets the variable to "1" for this block only. The expected message reads the value in
        // megabytes.
        const EnvironmentGuard limit("TARVEX_MEMORY_LIMIT", "1");
        Handle(TopTools_HSequenceOfShape) starved = new TopTools_HSequenceOfShape();
        // The read under the limit must fail and add nothing.
        EXPECT_EQ(ReadAs(Format::Step, SampleFile("step/screw.step"), starved), 0);
        EXPECT_TRUE(starved->IsEmpty());
        // Regression: a reader module that did not fit was reported as one that cannot be started.
        EXPECT_NE(QVLSTEP2::GetError().Find(L"the reader ran out of memory: its limit is 1 MB"), -1)
            << framework::ToUtf8(QVLSTEP2::GetError());
    }
    // With the guard gone and the limit restored, reading again succeeds with as many shapes as
    // the first read.
    Handle(TopTools_HSequenceOfShape) again = new TopTools_HSequenceOfShape();
    EXPECT_EQ(ReadAs(Format::Step, SampleFile("step/screw.step"), again), 1)
        << framework::ToUtf8(QVLSTEP2::GetError());
    EXPECT_EQ(again->Length(), shapes->Length());
}
