// Database reactors: told before an object of the database is modified, and able to refuse.
#include <gtest/gtest.h>

#include <vector>

#include "DrawingSdk.h"

namespace
{
// Records the id of each object the database reports as opened for modify, and throws for the one
// id set in refused, so a test can make the database turn a change down.
class RecordingReactor : public OdDbDatabaseReactor
{
public:
    void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override
    {
        modified.push_back(object->objectId());
        if (object->objectId() == refused)
            throw OdError(L"refused");
    }
    std::vector<OdDbObjectId> modified;
    OdDbObjectId refused;
};

TEST(DatabaseReactor, ToldOfEachModificationOfADatabaseObjectOnly)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    RecordingReactor reactor;
    db->addReactor(&reactor);
    // Added twice, yet the record below holds each object once.
    db->addReactor(&reactor);

    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0)); // not in the database yet: nobody is told
    OdDbObjectId lineId;
    {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        lineId = space->appendOdDbEntity(line);
    }
    line->setStartPoint(OdGePoint3d(0, 1, 0));
    // Model space first, then the line, each once; the line changed before the append recorded
    // nothing.
    EXPECT_EQ(reactor.modified, (std::vector<OdDbObjectId>{db->getModelSpaceId(), lineId}));

    db->removeReactor(&reactor);
    // After removal, changes go unrecorded.
    line->setStartPoint(OdGePoint3d(0, 2, 0));
    EXPECT_EQ(reactor.modified.size(), 2u);
}

TEST(DatabaseReactor, RefusalStopsTheAppendAndReachesTheCaller)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    RecordingReactor reactor;
    reactor.refused = db->getModelSpaceId();
    db->addReactor(&reactor);

    OdDbLinePtr line = OdDbLine::createObject();
    // Opened for write outside the try, so the open alone does not reach the reactor; the refusal
    // comes from the append.
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    try
    {
        space->appendOdDbEntity(line);
        ADD_FAILURE() << "the append went through";
    }
    catch (const OdError& error)
    {
        EXPECT_EQ(error.description(), OdString(L"refused"));
    }
    // The refused append leaves the line outside the database and model space empty.
    EXPECT_FALSE(line->isDBRO());
    EXPECT_TRUE(space->newIterator()->done());
    db->removeReactor(&reactor);
}
} // namespace
