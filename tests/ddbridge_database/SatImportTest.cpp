// SAT files read into new entities of model space with a layer and a colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BridgeTestSupport.h"

using bridge_test::ErrorTextGuard;
namespace fs = std::filesystem;

namespace
{
const fs::path kFixtures = fs::path(TARVEX_SOURCE_DIR) / "tests" / "ddbridge_database" / "fixtures";

// Paths are UTF-8 on this platform; the wide form of a path needs a locale the tests do not set.
CString PathOf(const fs::path& path)
{
    return CString(path.u8string().c_str());
}

struct Added
{
    std::wstring className;
    std::wstring layer;
    OdCmEntityColor colour;
};

bool operator==(const Added& a, const Added& b)
{
    return a.className == b.className && a.layer == b.layer && a.colour == b.colour;
}

std::vector<Added> ModelSpaceOf(const OdDbDatabasePtr& db)
{
    std::vector<Added> result;
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step())
    {
        OdDbEntityPtr entity = it->entity();
        result.push_back({entity->isA()->name().str(), entity->layer().str(), entity->entityColor()});
    }
    return result;
}

// Refuses the given modification of model space: the SDK raises while appending.
class ModelSpaceRefusal : public OdDbDatabaseReactor
{
public:
    ModelSpaceRefusal(const OdDbObjectId& modelSpaceId, int refuseAt)
        : m_modelSpaceId(modelSpaceId), m_refuseAt(refuseAt)
    {
    }
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override
    {
        if (object->objectId() == m_modelSpaceId && ++m_count == m_refuseAt)
            throw OdError(L"Model space is locked at 100%");
    }

private:
    OdDbObjectId m_modelSpaceId;
    int m_refuseAt;
    int m_count = 0;
};
} // namespace

TEST(SatImport, AddsEveryKindWithLayerAndColour)
{
    for (int flag : {0, 1})
    {
        SCOPED_TRACE(flag);
        OdDbDatabasePtr db = bridge_test::NewDrawing();
        const CString layer(L"ACIS bodies");
        OdCmColor colour;
        colour.setRGB(10, 20, 30);
        ASSERT_EQ(QVLDD::ImportSATFile(PathOf(kFixtures / "four_kinds.sat"), db, flag, &layer, &colour), 1);
        const std::vector<Added> expected = {{L"AcDbRegion", L"ACIS bodies", colour},
                                             {L"AcDbBody", L"ACIS bodies", colour},
                                             {L"AcDb3dSolid", L"ACIS bodies", colour},
                                             {L"AcDbSurface", L"ACIS bodies", colour}};
        EXPECT_EQ(ModelSpaceOf(db), expected);
    }
}

TEST(SatImport, SolidAndSurfaceWithoutLayerOrColourKeepTheirOwn)
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    ASSERT_EQ(QVLDD::ImportSATFile(PathOf(kFixtures / "solid_and_surface.sat"), db, 0, nullptr, nullptr), 1);
    const std::vector<Added> expected = {{L"AcDb3dSolid", L"0", OdCmEntityColor()},
                                         {L"AcDbSurface", L"0", OdCmEntityColor()}};
    EXPECT_EQ(ModelSpaceOf(db), expected);
}

TEST(SatImport, FailingSecondAddKeepsTheFirstAndStops)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    ModelSpaceRefusal refusal(db->getModelSpaceId(), 2);
    db->addReactor(&refusal);
    const CString layer(L"Solids");
    EXPECT_EQ(QVLDD::ImportSATFile(PathOf(kFixtures / "four_kinds.sat"), db, 1, &layer, nullptr), 0);
    db->removeReactor(&refusal);

    const std::vector<Added> expected = {{L"AcDbRegion", L"Solids", OdCmEntityColor()}};
    EXPECT_EQ(ModelSpaceOf(db), expected);
    EXPECT_EQ(QVLDD::GetError(), L"Model space is locked at 100%");
}

TEST(SatImport, FilesThatAreNotSatAddNothing)
{
    ErrorTextGuard guard;
    const fs::path scratch = fs::temp_directory_path() / ("tarvex_sat_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "empty.sat").close();
    {
        std::ofstream garbage(scratch / "garbage.sat", std::ios::binary);
        garbage << std::string("\x00\xff\x10SAT?", 7);
    }

    const fs::path cases[] = {kFixtures / "not_sat.stp", kFixtures / "truncated.sat", scratch / "empty.sat",
                              scratch / "garbage.sat",   scratch / "missing.sat",     scratch};
    for (const fs::path& path : cases)
    {
        SCOPED_TRACE(path.string());
        OdDbDatabasePtr db = bridge_test::NewDrawing();
        QVLDD::SetError(L"");
        EXPECT_EQ(QVLDD::ImportSATFile(PathOf(path), db, 0, nullptr, nullptr), 0);
        EXPECT_EQ(QVLDD::GetError(), L"Unable to import SAT file into database");
        EXPECT_TRUE(ModelSpaceOf(db).empty());
    }
    fs::remove_all(scratch);
}

TEST(SatImport, PathWithSpacesAndAccentedLetters)
{
    const fs::path folder = fs::temp_directory_path() / fs::u8path(u8"tarvex dossier \u00e9t\u00e9");
    fs::create_directories(folder);
    const fs::path copy = folder / fs::u8path(u8"pi\u00e8ce 1.sat");
    fs::copy_file(kFixtures / "solid_and_surface.sat", copy, fs::copy_options::overwrite_existing);

    OdDbDatabasePtr db = bridge_test::NewDrawing();
    EXPECT_EQ(QVLDD::ImportSATFile(PathOf(copy), db, 0, nullptr, nullptr), 1);
    EXPECT_EQ(ModelSpaceOf(db).size(), 2u);
    fs::remove_all(folder);
}
