// The database: ids and handles, open modes, erased objects, blocks and their iterators.
#include <gtest/gtest.h>

#include "DrawingSdk.h"

namespace
{
OdDbObjectId appendLine(OdDbDatabase* db, const OdGePoint3d& start, const OdGePoint3d& end)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(line);
}

TEST(Database, AppendedEntitiesGetIdsHandlesAndWalkInOrder)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const OdDbObjectId first = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first.getHandle(), second.getHandle());
    EXPECT_GT(db->handseed().value(), second.getHandle().value());
    EXPECT_EQ(db->getOdDbObjectId(second.getHandle()), second);

    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    std::vector<OdDbObjectId> walked;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        walked.push_back(it->objectId());
    EXPECT_EQ(walked, (std::vector<OdDbObjectId>{first, second}));
    OdDbLinePtr line = second.safeOpenObject();
    EXPECT_EQ(line->layer(), OdString(L"0"));
    EXPECT_EQ(line->ownerId(), db->getModelSpaceId());
}
} // namespace
