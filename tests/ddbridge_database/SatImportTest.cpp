// SAT files read into new entities of model space with a layer and a colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "testsupport/TempFolder.h"

using bridge_test::ErrorTextGuard;
namespace fs = std::filesystem;

namespace
{
// The fixtures are found through the source-tree path that the build supplies as
// TARVEX_SOURCE_DIR, so the tests do not depend on the working directory.
const fs::path kFixtures = fs::path(TARVEX_SOURCE_DIR) / "tests" / "ddbridge_database" / "fixtures";
// A sphere solid and a cone surface, in the SAT of an older writer (no history fields).
const fs::path kSolidAndSurface = kFixtures / "sphere_solid_and_cone_surface.sat";

// Paths are UTF-8 on this platform; the wide form of a path needs a locale the tests do not set.
CString PathOf(const fs::path& path)
{
    return CString(path.u8string().c_str());
}

// Records what the import left on one model-space entity: its class name, its layer name and its
// entity colour. Two records are equal only when all three match.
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

// Lists the entities in model-space iteration order. The tests compare this order against the
// order of bodies in the file.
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
    // Throws on the refuseAt-th time model space is opened for modify. With refuseAt 2, the first
    // append goes through and the second one raises.
    ModelSpaceRefusal(const OdDbObjectId& modelSpaceId, int refuseAt)
        : m_modelSpaceId(modelSpaceId), m_refuseAt(refuseAt)
    {
    }
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override
    {
        // Because of short-circuit evaluation, the count only rises when the object opened is
        // model space, so opening any other object does not move toward the refusal.
        if (object->objectId() == m_modelSpaceId && ++m_count == m_refuseAt)
            throw OdError(L"Model space is locked at 100%");
    }

private:
    OdDbObjectId m_modelSpaceId;
    int m_refuseAt;
    int m_count = 0;
};
} // namespace

// Flags 0 and 1 both add the same four bodies in file order, each on the given layer (named here
// but never created in the layer table) and in the given colour.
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

// With a null layer and a null colour, the entities stay on layer "0" and keep a default entity
// colour.
TEST(SatImport, SolidAndSurfaceWithoutLayerOrColourKeepTheirOwn)
{
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    ASSERT_EQ(QVLDD::ImportSATFile(PathOf(kSolidAndSurface), db, 0, nullptr, nullptr), 1);
    const std::vector<Added> expected = {{L"AcDb3dSolid", L"0", OdCmEntityColor()},
                                         {L"AcDbSurface", L"0", OdCmEntityColor()}};
    EXPECT_EQ(ModelSpaceOf(db), expected);
}

// The refusal makes the second append throw. The import returns 0 and stops, keeps the region
// already added, and uses the thrown message as its error text.
TEST(SatImport, FailingSecondAddKeepsTheFirstAndStops)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = bridge_test::NewDrawing();
    ModelSpaceRefusal refusal(db->getModelSpaceId(), 2);
    db->addReactor(&refusal);
    const CString layer(L"Solids");
    EXPECT_EQ(QVLDD::ImportSATFile(PathOf(kFixtures / "four_kinds.sat"), db, 1, &layer, nullptr), 0);
    // The reactor is a stack object destroyed before db, so it is detached here to avoid leaving
    // the database holding a pointer to it.
    db->removeReactor(&refusal);

    const std::vector<Added> expected = {{L"AcDbRegion", L"Solids", OdCmEntityColor()}};
    EXPECT_EQ(ModelSpaceOf(db), expected);
    EXPECT_EQ(QVLDD::GetError(), L"Model space is locked at 100%");
}

// A STEP file, a truncated SAT file, an empty file, binary bytes, a missing file and a folder all
// give 0, the same error text, and an empty model space.
TEST(SatImport, FilesThatAreNotSatAddNothing)
{
    ErrorTextGuard guard;
    const testsupport::TempFolder folder("tarvex sat");
    const fs::path& scratch = folder.path();
    // This creates a zero-byte file.
    std::ofstream(scratch / "empty.sat").close();
    {
        std::ofstream garbage(scratch / "garbage.sat", std::ios::binary);
        // The length is passed explicitly because the bytes begin with a null character, which
        // would otherwise end the string at once.
        garbage << std::string("\x00\xff\x10SAT?", 7);
    }

    const fs::path cases[] = {kFixtures / "not_sat.stp", kFixtures / "truncated.sat", scratch / "empty.sat",
                              scratch / "garbage.sat",   scratch / "missing.sat",     scratch};
    for (const fs::path& path : cases)
    {
        SCOPED_TRACE(path.string());
        OdDbDatabasePtr db = bridge_test::NewDrawing();
        // The error text is cleared for each path so that every case has to set it again.
        QVLDD::SetError(L"");
        EXPECT_EQ(QVLDD::ImportSATFile(PathOf(path), db, 0, nullptr, nullptr), 0);
        EXPECT_EQ(QVLDD::GetError(), L"Unable to import SAT file into database");
        EXPECT_TRUE(ModelSpaceOf(db).empty());
    }
}

// A folder and a file name with spaces and non-ASCII letters must still reach the reader through
// the UTF-8 path, and both bodies of the copied fixture are added.
TEST(SatImport, PathWithSpacesAndAccentedLetters)
{
    const testsupport::TempFolder folder("tarvex dossier \u00e9t\u00e9");
    const fs::path copy = folder.file("pi\u00e8ce 1.sat");
    fs::copy_file(kSolidAndSurface, copy, fs::copy_options::overwrite_existing);

    OdDbDatabasePtr db = bridge_test::NewDrawing();
    EXPECT_EQ(QVLDD::ImportSATFile(PathOf(copy), db, 0, nullptr, nullptr), 1);
    EXPECT_EQ(ModelSpaceOf(db).size(), 2u);
}

namespace
{
// The SAT text of each model-space solid and surface, in order.
std::vector<std::wstring> SatTextsOf(const OdDbDatabasePtr& db)
{
    // Entities that are neither a 3D solid nor a surface are skipped. Each entity is tried as a
    // solid first.
    std::vector<std::wstring> texts;
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step())
    {
        OdDbEntityPtr entity = it->entity();
        if (OdDb3dSolidPtr solid = OdDb3dSolid::cast(entity); !solid.isNull())
            texts.push_back(solid->acisData().satText().str());
        else if (OdDbSurfacePtr surface = OdDbSurface::cast(entity); !surface.isNull())
            texts.push_back(surface->acisData().satText().str());
    }
    return texts;
}

// The search resumes one character after each match, so overlapping matches count. For example,
// "aa" in "aaa" counts 2.
size_t CountOf(const std::wstring& text, const std::wstring& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
} // namespace

// The file is first read directly with acisIn, which gives the SAT text as the file holds it. With
// flag 0 the imported solid matches that text exactly. With 1 or -7 its repeated plane is merged,
// while the surface is left unchanged for every flag.
TEST(SatImport, NonZeroFlagCleansEachSolidBeforeItIsAdded)
{
    // A solid whose third face repeats the first face's plane as a record of its own, and a
    // surface whose two faces do the same with a cone.
    const fs::path file = kFixtures / "repeated_geometry.sat";
    OdDbEntityPtrArray read;
    ASSERT_EQ(OdDbBody::acisIn(OdString(file.u8string().c_str()), read), eOk);
    ASSERT_EQ(read.length(), 2u);
    const std::wstring solidAsRead = OdDb3dSolid::cast(read[0])->acisData().satText().str();
    const std::wstring surfaceAsRead = OdDbSurface::cast(read[1])->acisData().satText().str();
    // This is a precondition on the fixture: without three plane records, the cleaned count of 2
    // below would prove nothing.
    ASSERT_EQ(CountOf(solidAsRead, L"plane-surface"), 3u);

    for (int flag : {0, 1, -7})
    {
        SCOPED_TRACE(flag);
        OdDbDatabasePtr db = bridge_test::NewDrawing();
        ASSERT_EQ(QVLDD::ImportSATFile(PathOf(file), db, flag, nullptr, nullptr), 1);
        const std::vector<std::wstring> texts = SatTextsOf(db);
        ASSERT_EQ(texts.size(), 2u);
        if (flag == 0)
            EXPECT_EQ(texts[0], solidAsRead);
        else
        {
            // The repeated plane is shared: one record fewer, the faces and their kind kept.
            EXPECT_EQ(CountOf(texts[0], L"plane-surface"), 2u);
            // The face records and the " single " marks both stay at 3, so merging the plane
            // removes no face.
            EXPECT_EQ(CountOf(texts[0], L"\nface "), 3u);
            EXPECT_EQ(CountOf(texts[0], L" single "), 3u);
        }
        // Only solids are cleaned.
        EXPECT_EQ(texts[1], surfaceAsRead);
    }
}
