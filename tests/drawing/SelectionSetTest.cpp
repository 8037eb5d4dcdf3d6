// Selection sets over model space: order, erased entities, filters, members.
#include <gtest/gtest.h>

#include "DrawingSdk.h"

namespace
{
// Model space receives a line and then a circle, three times over, so ids holds lines at even
// indices and circles at odd ones.
class SelectionSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int i = 0; i < 3; ++i)
        {
            OdDbLinePtr line = OdDbLine::createObject();
            ids.push_back(space->appendOdDbEntity(line));
            OdDbCirclePtr circle = OdDbCircle::createObject();
            ids.push_back(space->appendOdDbEntity(circle));
        }
        // Paper space entities are not selected.
        OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbPointPtr point = OdDbPoint::createObject();
        // A point in paper space must never appear in any selection below.
        paper->appendOdDbEntity(point);
    }
    // Collects the member ids in the order the set's iterator gives them.
    std::vector<OdDbObjectId> walk(const OdDbSelectionSet* set)
    {
        std::vector<OdDbObjectId> result;
        for (OdDbSelectionSetIteratorPtr it = set->newIterator(); !it->done(); it->next())
            result.push_back(it->objectId());
        return result;
    }
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    std::vector<OdDbObjectId> ids;
};

TEST_F(SelectionSets, SelectTakesModelSpaceInOrderWithoutErasedEntities)
{
    {
        // The scope closes the erased entity before the selection is made.
        OdDbEntityPtr second = ids[1].safeOpenObject(OdDb::kForWrite);
        second->erase();
    }
    // Select walks model space in append order and skips erased entities, so the result is the
    // five remaining ids with ids[1] left out.
    OdDbSelectionSetPtr set = OdDbSelectionSet::select(db);
    std::vector<OdDbObjectId> expected = ids;
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(walk(set), expected);
    EXPECT_EQ(set->numEntities(), 5u);
    EXPECT_EQ(set->database(), db.get());
}

TEST_F(SelectionSets, FiltersByTypeAndLayer)
{
    // Group code 0 filters by entity type, and the lowercase "circle" matches the circles, so type
    // names are compared without regard to letter case.
    OdResBufPtr filter = OdResBuf::newRb(0, OdString(L"circle"));
    OdDbSelectionSetPtr circles = OdDbSelectionSet::select(db, filter);
    EXPECT_EQ(walk(circles), (std::vector<OdDbObjectId>{ids[1], ids[3], ids[5]}));
    // Chaining a layer filter (code 8) for a layer nothing is on makes both conditions apply
    // together, so nothing is selected.
    filter->setNext(OdResBuf::newRb(8, OdString(L"Other")));
    EXPECT_EQ(OdDbSelectionSet::select(db, filter)->numEntities(), 0u);
    // The test expects a filter on group code 62 to be refused with an error rather than ignored.
    EXPECT_THROW(OdDbSelectionSet::select(db, OdResBuf::newRb(62, OdInt16(1))), OdError);
}

TEST_F(SelectionSets, MembersAreKeptOnceInTheOrderGiven)
{
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db);
    set->append(ids[4]);
    set->append(ids[0]);
    // Appending ids[4] again changes nothing, so it keeps its first place ahead of ids[0].
    set->append(ids[4]);
    EXPECT_EQ(walk(set), (std::vector<OdDbObjectId>{ids[4], ids[0]}));
    EXPECT_TRUE(set->isMember(ids[0]));
    set->remove(ids[4]);
    EXPECT_FALSE(set->isMember(ids[4]));
    EXPECT_EQ(set->numEntities(), 1u);
    OdDbDatabasePtr other = OdDbDatabase::createObject();
    // An entity from another database cannot join a set bound to db.
    EXPECT_THROW(set->append(other->getModelSpaceId()), OdError);
}
} // namespace
