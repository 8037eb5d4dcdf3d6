// Reading SAT files into ACIS entities: one entity per body, of the kind the body is; what cannot
// be read ends as a result code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DrawingSdk.h"
#include "testsupport/TempFolder.h"

namespace fs = std::filesystem;

namespace
{
// Minimal SAT text with a single body whose one face lies on a sphere surface; it is written to
// disk by the path test.
const char* const kOneSolid = "700 0 1 0\n"
                              "@4 test @8 ACIS 7.0 @4 date\n"
                              "1 9.9999999999999995e-007 1e-010\n"
                              "body $-1 $1 $-1 $-1 #\n"
                              "lump $-1 $-1 $2 $0 #\n"
                              "shell $-1 $-1 $-1 $3 $-1 $1 #\n"
                              "face $-1 $-1 $-1 $2 $-1 $4 forward single #\n"
                              "sphere-surface $-1 0 0 0 5 1 0 0 0 0 1 forward_v I I I I #\n"
                              "End-of-ACIS-data\n";

// Fixture files are read from the source tree, under the directory named by TARVEX_SOURCE_DIR.
const std::string kFixtures = std::string(TARVEX_SOURCE_DIR) + "/tests/drawing/fixtures/";

OdString fixture(const char* name)
{
    return OdString((kFixtures + name).c_str());
}

// The path's UTF-8 bytes become the OdString, so accented folder and file names reach acisIn
// through this conversion.
OdString Utf8Path(const fs::path& path)
{
    return OdString(path.u8string().c_str());
}

TEST(AcisIn, FolderOrMissingFileIsCantOpenFileWithNothingAppended)
{
    const testsupport::TempFolder temp("tarvex acisin");
    const fs::path& folder = temp.path();
    // Both a folder and an absent file give eCantOpenFile and leave the output array empty.
    for (const fs::path& path : {folder, folder / "missing.sat"})
    {
        SCOPED_TRACE(path.string());
        OdDbEntityPtrArray entities;
        EXPECT_EQ(OdDbBody::acisIn(Utf8Path(path), entities), eCantOpenFile);
        EXPECT_EQ(entities.length(), 0u);
    }
}

TEST(AcisIn, ReadsAPathWithSpacesAndAccentedLetters)
{
    const testsupport::TempFolder folder("tarvex acisin \u00e9t\u00e9");
    const fs::path file = folder.file("pi\u00e8ce.sat");
    // The temporary stream is written in binary, so newlines stay "\n", and it closes at the end
    // of the statement, before acisIn opens the file.
    std::ofstream(file, std::ios::binary) << kOneSolid;
    OdDbEntityPtrArray entities;
    EXPECT_EQ(OdDbBody::acisIn(Utf8Path(file), entities), eOk);
    ASSERT_EQ(entities.length(), 1u);
    EXPECT_EQ(entities[0]->isA()->name(), OdString(L"AcDb3dSolid"));
}
TEST(AcisIn, GivesOneEntityPerBodyOfTheKindItHolds)
{
    OdDbEntityPtrArray entities;
    // Two bodies in the file give two entities, in file order: the solid first, then the surface.
    ASSERT_EQ(OdDbBody::acisIn(fixture("plane_solid_and_cone_surface.sat"), entities), eOk);
    ASSERT_EQ(entities.length(), 2u);
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(entities[0]);
    OdDbSurfacePtr surface = OdDbSurface::cast(entities[1]);
    ASSERT_FALSE(solid.isNull());
    ASSERT_FALSE(surface.isNull());
    // Each keeps SAT text of its own body only, pointers numbered afresh.
    const std::wstring solidSat = solid->acisData().satText().str();
    const std::wstring surfaceSat = surface->acisData().satText().str();
    EXPECT_EQ(solidSat.find(L"cone-surface"), std::wstring::npos);
    EXPECT_NE(surfaceSat.find(L"cone-surface"), std::wstring::npos);
    // The surface's SAT text must hold its own lump record.
    EXPECT_NE(surfaceSat.find(L"lump $-1 -1 $-1 $-1 $2 $0 #"), std::wstring::npos);
    EXPECT_NE(surfaceSat.find(L"End-of-ACIS-data"), std::wstring::npos);
}

TEST(AcisIn, FlatTwoSidedFacesMakeARegion)
{
    OdDbEntityPtrArray entities;
    ASSERT_EQ(OdDbBody::acisIn(fixture("region.sat"), entities), eOk);
    ASSERT_EQ(entities.length(), 1u);
    EXPECT_EQ(entities[0]->isA()->name(), OdString(L"AcDbRegion"));
}

TEST(AcisIn, RefusesWhatIsNotReadableSatAndAddsNothing)
{
    // One file that is not SAT at all and one that ends early, each with the result code it must
    // give.
    const struct
    {
        const char* file;
        OdResult expected;
    } cases[] = {
        {"not_sat.sat", eNotAnAcisFile},
        {"cut_off.sat", eEndOfFile},
    };
    for (const auto& c : cases)
    {
        OdDbEntityPtrArray entities;
        // The array starts with one line, so the check below shows a failure neither clears nor
        // appends to what the caller passed.
        entities.append(OdDbEntityPtr(OdDbLine::createObject()));
        EXPECT_EQ(OdDbBody::acisIn(fixture(c.file), entities), c.expected) << c.file;
        EXPECT_EQ(entities.length(), 1u) << c.file;
    }
}

// Regression: a record index at the most negative number was negated, which overflows; indices
// beyond any record count are refused the same way.
TEST(AcisIn, RecordIndexBeyondAnyRecordCountIsNotAnAcisFile)
{
    testsupport::TempFolder folder;
    // The smallest 64-bit value, a number below that range, and the smallest 32-bit value, each
    // used as the body record's index.
    for (const char* index : {"-9223372036854775808", "-99999999999999999999", "-2147483648"})
    {
        // The same file is rewritten each round; the temporary stream truncates it and closes
        // before it is read.
        const fs::path file = folder.file("index.sat");
        std::ofstream(file) << "700 0 1 0\n@4 test @8 ACIS 7.0 @4 date\n1 1e-06 1e-10\n"
                            << index << " body $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n";
        OdDbEntityPtrArray entities;
        EXPECT_EQ(OdDbBody::acisIn(Utf8Path(file), entities), eNotAnAcisFile) << index;
        EXPECT_EQ(entities.length(), 0u) << index;
    }
}

TEST(CleanBody, SharesRepeatedGeometryAndKeepsTheShape)
{
    // The second face repeats the first face's sphere as a record of its own.
    const char* const repeated = "700 0 1 0\n"
                                 "@4 test @8 ACIS 7.0 @4 date\n"
                                 "1 9.9999999999999995e-007 1e-010\n"
                                 "body $-1 $1 $-1 $-1 #\n"
                                 "lump $-1 $-1 $2 $0 #\n"
                                 "shell $-1 $-1 $-1 $3 $-1 $1 #\n"
                                 "face $-1 $4 $-1 $2 $-1 $5 forward single #\n"
                                 "face $-1 $-1 $-1 $2 $-1 $6 reversed single #\n"
                                 "sphere-surface $-1 0 0 0 5 1 0 0 0 0 1 forward_v I I I I #\n"
                                 "sphere-surface $-1 0 0 0 5 1 0 0 0 0 1 forward_v I I I I #\n"
                                 "End-of-ACIS-data\n";
    // After cleaning, the second sphere record is gone and the second face refers to $5, the one
    // record both faces now share.
    const std::wstring cleaned = L"700 0 1 0\n"
                                 L"@4 test @8 ACIS 7.0 @4 date\n"
                                 L"1 9.9999999999999995e-007 1e-010\n"
                                 L"body $-1 $1 $-1 $-1 #\n"
                                 L"lump $-1 $-1 $2 $0 #\n"
                                 L"shell $-1 $-1 $-1 $3 $-1 $1 #\n"
                                 L"face $-1 $4 $-1 $2 $-1 $5 forward single #\n"
                                 L"face $-1 $-1 $-1 $2 $-1 $5 reversed single #\n"
                                 L"sphere-surface $-1 0 0 0 5 1 0 0 0 0 1 forward_v I I I I #\n"
                                 L"End-of-ACIS-data\n";
    OdDbAcisData data;
    data.setSatText(OdString(repeated));
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    solid->setAcisData(data);
    ASSERT_EQ(solid->cleanBody(), eOk);
    EXPECT_EQ(solid->acisData().satText().str(), cleaned);
    // A clean body stays as it is.
    ASSERT_EQ(solid->cleanBody(), eOk);
    EXPECT_EQ(solid->acisData().satText().str(), cleaned);
}

TEST(CleanBody, EmptyOrUnreadableBodyIsLeftAsItWas)
{
    OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
    // A solid with no ACIS data cleans with eOk and stays null.
    EXPECT_EQ(empty->cleanBody(), eOk);
    EXPECT_TRUE(empty->isNull());

    OdDbAcisData data;
    data.setSatText(OdString("not SAT text"));
    OdDb3dSolidPtr garbled = OdDb3dSolid::createObject();
    garbled->setAcisData(data);
    // SAT text that cannot be read gives eNotAnAcisFile and is kept exactly as it was set.
    EXPECT_EQ(garbled->cleanBody(), eNotAnAcisFile);
    EXPECT_EQ(garbled->acisData().satText(), OdString("not SAT text"));
}
} // namespace
