// Appending entities to model space or a block, their layer and colour, and the layer table.
#include <gtest/gtest.h>

#include "WriteTestSupport.h"

using namespace ddbridge_test;

namespace
{
// The start point stays at its default and the end is (1,2,3), so the line has nonzero length.
OdDbLinePtr NewLine()
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 2, 3));
    return line;
}

// Counts the modifications of model space while it lives (an append is one).
class ModelSpaceWrites : public OdDbDatabaseReactor
{
public:
    // The reactor is registered on construction and removed on destruction. Keeping the database
    // pointer keeps the database alive until the reactor is removed.
    explicit ModelSpaceWrites(const OdDbDatabasePtr& db) : m_db(db), m_modelSpaceId(db->getModelSpaceId())
    {
        m_db->addReactor(this);
    }
    ~ModelSpaceWrites() override { m_db->removeReactor(this); }
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override
    {
        // Only opens of model space for modify are counted. Opening the new entity or any other
        // object adds nothing.
        count += object->objectId() == m_modelSpaceId ? 1 : 0;
    }
    int count = 0;

private:
    OdDbDatabasePtr m_db;
    OdDbObjectId m_modelSpaceId;
};

OdDbLayerTableRecordPtr OpenLayer(OdDbDatabase* db, const wchar_t* name)
{
    // If the name is absent, getAt gives a null pointer, which tests check with isNull.
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
    return OdDbLayerTableRecordPtr(table->getAt(OdString(name), OdDb::kForRead));
}

TEST(AddEntity, WithoutOptionsAppendsToModelSpaceAsCreated)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    OdDbLinePtr line = NewLine();
    // The colour is captured before the append so the test can prove the call without a colour
    // left it unchanged.
    const OdCmEntityColor created = line->entityColor();
    EXPECT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(line), nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(ModelSpaceIds(db), std::vector<OdDbObjectId>{line->objectId()});
    EXPECT_EQ(line->entityColor(), created);
    EXPECT_EQ(Text(line->layer()), L"0");
    EXPECT_EQ(Text(QVLDD::GetError()), L"<untouched>");
}

// The id is written only on success, and it is the appended line's id.
TEST(AddEntity, IdIsWrittenOnlyOnSuccess)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    OdDbLinePtr line = NewLine();
    OdDbObjectId id;
    ASSERT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(line), nullptr, nullptr, &id), 1);
    EXPECT_EQ(id, line->objectId());

    // An entity already in the drawing cannot be appended again: the append gives the null id.
    OdDbObjectId untouched = db->getLayerZeroId();
    // The line already has an owner, so the append gives the null id. The call returns 0, and the
    // preset layer-zero id shows the out parameter was not overwritten.
    EXPECT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(line), nullptr, nullptr, &untouched), 0);
    EXPECT_EQ(Text(QVLDD::GetError()), L"Unable to add object to database");
    EXPECT_EQ(untouched, db->getLayerZeroId());
    EXPECT_EQ(ModelSpaceIds(db).size(), 1u);
}

// A null entity gives the fixed append message. A null database gives some other non-empty reason.
TEST(AddEntity, NullEntityOrDrawingFailsWithAReason)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    EXPECT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(), nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Text(QVLDD::GetError()), L"Unable to add object to database");

    // The text is reset to the marker so the second failure's own reason can be seen.
    QVLDD::SetError(L"<untouched>");
    EXPECT_EQ(QVLDD::AddEntity(OdDbDatabasePtr(), OdDbEntityPtr(NewLine()), nullptr, nullptr, nullptr), 0);
    EXPECT_NE(Text(QVLDD::GetError()), L"<untouched>");
    EXPECT_FALSE(QVLDD::GetError().IsEmpty());
}

TEST(AddEntity, LayerNameCreatesTheLayerAndColourIsApplied)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    OdDbLinePtr line = NewLine();
    // The name has a non-ASCII letter and a space. It must reach the layer table unchanged.
    const CString layer(L"Wände 2");
    // 0xFF0000 gives blue 255, so the value is read as 0x00BBGGRR.
    const OdCmColor blue = QVLDD::GetOdCmColor(0xFF0000);
    ASSERT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(line), &layer, &blue, nullptr), 1);
    EXPECT_EQ(Text(line->layer()), L"Wände 2");
    EXPECT_FALSE(OpenLayer(db, L"Wände 2").isNull());
    EXPECT_EQ(line->color().colorMethod(), OdCmEntityColor::kByColor);
    EXPECT_EQ(line->color().blue(), 255);
}

// In the by-value overload, colour 0 becomes ACI index 7, while 255 becomes RGB red 255. Layer "A"
// is created by the first call and reused by the second.
TEST(AddEntity, RgbFormGivesIndexSevenForZeroAndRgbOtherwise)
{
    OdDbDatabasePtr db = NewDrawing();
    OdDbLinePtr first = NewLine();
    OdDbLinePtr second = NewLine();
    ASSERT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(first), CString(L"A"), 0ul, nullptr), 1);
    ASSERT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(second), CString(L"A"), 255ul, nullptr), 1);
    EXPECT_EQ(first->color().colorMethod(), OdCmEntityColor::kByACI);
    EXPECT_EQ(first->colorIndex(), 7);
    EXPECT_EQ(second->color().colorMethod(), OdCmEntityColor::kByColor);
    EXPECT_EQ(second->color().red(), 255);
    EXPECT_EQ(Text(second->layer()), L"A");
}

// The '<' makes the layer step fail. The entity is still appended on layer "0", and the call
// returns 1 with the reason left in the error text.
TEST(AddEntity, FailingLayerStepStillAppendsAndKeepsItsReason)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    OdDbLinePtr pointer = NewLine();
    const CString badName(L"no<good");
    ASSERT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(pointer), &badName, nullptr, nullptr), 1);
    const std::wstring reason = Text(QVLDD::GetError());
    EXPECT_NE(reason, L"<untouched>");
    EXPECT_EQ(Text(pointer->layer()), L"0");

    // The reference form leaves the colour alone when the layer fails, and still appends.
    OdDbLinePtr reference = NewLine();
    const OdCmEntityColor created = reference->entityColor();
    // When the layer step fails, the by-value form also skips the colour. The error text
    // afterwards equals the first reason.
    ASSERT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(reference), badName, 255ul, nullptr), 1);
    EXPECT_EQ(reference->entityColor(), created);
    EXPECT_EQ(ModelSpaceIds(db).size(), 2u);
    EXPECT_EQ(Text(QVLDD::GetError()), reason);
}

// A new block record is added to the block table. Appending to it must not open model space for
// write.
TEST(AddEntity, GivenBlockReceivesTheEntityInsteadOfModelSpace)
{
    OdDbDatabasePtr db = NewDrawing();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(L"Bolt"));
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        blocks->add(block);
    }
    ModelSpaceWrites writes(db);
    // Model space held open for read: opening it for write would upgrade this very object.
    OdDbObjectPtr modelSpace = db->getModelSpaceId().safeOpenObject();
    OdDbLinePtr line = NewLine();
    ASSERT_EQ(QVLDD::AddEntityToBlock(db, block, OdDbEntityPtr(line), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(line->ownerId(), block->objectId());
    // Model space is still open for read and no modify was counted, so AddEntityToBlock never
    // touched it.
    EXPECT_EQ(modelSpace->openMode(), OdDb::kForRead);
    EXPECT_EQ(writes.count, 0);
    modelSpace.release();
    EXPECT_TRUE(ModelSpaceIds(db).empty());
}

// Each call opens model space for write exactly once, so the count grows by 1 per call.
TEST(AddEntity, OpensModelSpaceOnceForEachCallAndClosesItAgain)
{
    OdDbDatabasePtr db = NewDrawing();
    ModelSpaceWrites writes(db);
    for (int call = 1; call <= 3; ++call)
    {
        ASSERT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(NewLine()), nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(writes.count, call);
        // Closed between calls: opening it for read now finds it not open for write.
        EXPECT_EQ(db->getModelSpaceId().safeOpenObject()->openMode(), OdDb::kForRead) << call;
    }
    // Held open for read by someone else, it is opened for write all the same.
    OdDbObjectPtr modelSpace = db->getModelSpaceId().safeOpenObject();
    // The same object held for read is upgraded in place: the reader's pointer now reports
    // kForWrite, and the count reaches 4.
    ASSERT_EQ(QVLDD::AddEntity(db, OdDbEntityPtr(NewLine()), nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(modelSpace->openMode(), OdDb::kForWrite);
    EXPECT_EQ(writes.count, 4);
}

TEST(Layers, AddLayerCreatesWithColourAndStatesButLeavesAnExistingOne)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    OdDbObjectId id;
    // The trailing 1s turn frozen, locked and off on, matching the checks below. Colour 0 gives
    // index 7, as in AddEntity.
    ASSERT_EQ(QVLDD::AddLayer(db, id, CString(L"Hidden"), 0, 1, 1, 1), 1);
    OdDbLayerTableRecordPtr hidden = OpenLayer(db, L"Hidden");
    ASSERT_FALSE(hidden.isNull());
    EXPECT_EQ(id, hidden->objectId());
    EXPECT_EQ(hidden->colorIndex(), 7);
    EXPECT_TRUE(hidden->isFrozen());
    EXPECT_TRUE(hidden->isLocked());
    EXPECT_TRUE(hidden->isOff());

    ASSERT_EQ(QVLDD::AddLayer(db, id, CString(L"Red"), 255, 0, 0, 0), 1);
    OdDbLayerTableRecordPtr red = OpenLayer(db, L"Red");
    EXPECT_EQ(red->color().colorMethod(), OdCmEntityColor::kByColor);
    EXPECT_EQ(red->color().red(), 255);
    EXPECT_FALSE(red->isFrozen() || red->isLocked() || red->isOff());

    OdDbObjectId untouched = db->getLayerZeroId();
    // An existing name still returns 1. It leaves both the id argument and the layer's colour and
    // states as they were.
    ASSERT_EQ(QVLDD::AddLayer(db, untouched, CString(L"Hidden"), 255, 0, 0, 0), 1);
    EXPECT_EQ(untouched, db->getLayerZeroId());
    EXPECT_EQ(OpenLayer(db, L"Hidden")->colorIndex(), 7);
    EXPECT_TRUE(OpenLayer(db, L"Hidden")->isFrozen());
    EXPECT_EQ(Text(QVLDD::GetError()), L"<untouched>");
}

TEST(Layers, GetLayerIdFindsCreatesOrReportsAMissingLayer)
{
    ErrorTextGuard guard(L"earlier failure");
    OdDbDatabasePtr db = NewDrawing();
    OdDbObjectId id = db->getLayerZeroId();
    // Without the create flag, a missing layer returns 0 and leaves the id alone. It also does not
    // write the error text.
    EXPECT_EQ(QVLDD::GetLayerId(db, CString(L"Missing"), 0, id), 0);
    EXPECT_EQ(id, db->getLayerZeroId());
    EXPECT_EQ(Text(QVLDD::GetError()), L"earlier failure");
    EXPECT_TRUE(QVLDD::GetLayerId(db, CString(L"Missing"), 0).isNull());

    OdDbObjectId created;
    // With flag 1 the layer is created with a fresh record's default colour. Later lookups, with
    // the flag or not, find it rather than creating another.
    ASSERT_EQ(QVLDD::GetLayerId(db, CString(L"Missing"), 1, created), 1);
    OdDbLayerTableRecordPtr layer = OpenLayer(db, L"Missing");
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(layer->objectId(), created);
    EXPECT_EQ(layer->colorIndex(), OdDbLayerTableRecord::createObject()->colorIndex());
    EXPECT_EQ(QVLDD::GetLayerId(db, CString(L"Missing"), 1), created);
    EXPECT_EQ(QVLDD::GetLayerId(db, CString(L"0"), 0), db->getLayerZeroId());
}

TEST(Layers, InvalidLayerNameFailsWithTheSdkReason)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    OdDbObjectId id;
    // '|' is refused by the SDK as a layer name, so the id stays null. An empty name gives a null
    // id even with the create flag.
    EXPECT_EQ(QVLDD::AddLayer(db, id, CString(L"a|b"), 0, 0, 0, 0), 0);
    EXPECT_NE(Text(QVLDD::GetError()), L"<untouched>");
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(QVLDD::GetLayerId(db, CString(L""), 1).isNull());
}
} // namespace
