// The database: ids and handles, open modes, erased objects, blocks and their iterators.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DrawingSdk.h"
#include "testsupport/ErrorOf.h"

using testsupport::errorOf;

namespace
{
// Opens model space for write for each call; it closes again when the pointer goes out of scope on
// return.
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
    // The handle seed stays past every handle handed out.
    EXPECT_GT(db->handseed().value(), second.getHandle().value());
    // A handle leads back to the same id.
    EXPECT_EQ(db->getOdDbObjectId(second.getHandle()), second);

    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    std::vector<OdDbObjectId> walked;
    // The iterator gives entities in the order they were appended.
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        walked.push_back(it->objectId());
    EXPECT_EQ(walked, (std::vector<OdDbObjectId>{first, second}));
    OdDbLinePtr line = second.safeOpenObject();
    // A new entity takes layer "0" and model space as its owner.
    EXPECT_EQ(line->layer(), OdString(L"0"));
    EXPECT_EQ(line->ownerId(), db->getModelSpaceId());
}
} // namespace

namespace
{
TEST(Database, OpenModesGuardWritesAndTheLastReferenceCloses)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const OdDbObjectId id = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    {
        OdDbLinePtr line = id.safeOpenObject();
        EXPECT_EQ(line->openMode(), OdDb::kForRead);
        // Writing through an object opened for read fails with eNotOpenForWrite.
        EXPECT_EQ(errorOf([&] { line->setStartPoint(OdGePoint3d(5, 5, 5)); }), eNotOpenForWrite);
        OdDbLinePtr writer = id.safeOpenObject(OdDb::kForWrite);
        writer->setStartPoint(OdGePoint3d(5, 5, 5));
        EXPECT_TRUE(line->isWriteEnabled()); // the same object, opened twice
    }
    // Every pointer from the block above has been released, so this open finds the object closed.
    OdDbLinePtr again = id.safeOpenObject();
    EXPECT_EQ(again->openMode(), OdDb::kForRead); // closed in between
    EXPECT_EQ(again->startPoint(), OdGePoint3d(5, 5, 5));

    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    OdDbLinePtr extra = OdDbLine::createObject();
    // Appending needs the owner opened for write.
    EXPECT_EQ(errorOf([&] { space->appendOdDbEntity(extra); }), eNotOpenForWrite);
    // A null id cannot be opened.
    EXPECT_EQ(errorOf([&] { OdDbObjectId().safeOpenObject(); }), eNullObjectId);
}

TEST(Database, ErasedObjectsAreRefusedAndPassedOver)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const OdDbObjectId first = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId second = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    {
        OdDbLinePtr line = first.safeOpenObject();
        // Erasing needs write access too; upgradeOpen gives it without reopening.
        EXPECT_EQ(errorOf([&] { line->erase(); }), eNotOpenForWrite);
        line->upgradeOpen();
        EXPECT_EQ(line->erase(), eOk);
    }
    EXPECT_TRUE(first.isErased());
    // An erased object is refused by safeOpenObject and gives a null pointer from openObject.
    EXPECT_EQ(errorOf([&] { first.safeOpenObject(); }), eWasErased);
    EXPECT_TRUE(first.openObject().isNull());
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = space->newIterator();
    // The default iterator passes over the erased first line.
    EXPECT_EQ(it->objectId(), second);
    // With the second argument false, the erased line is walked too.
    it = space->newIterator(true, false);
    EXPECT_EQ(it->objectId(), first);

    // The true argument opens the erased object; erase(false) brings it back.
    OdDbLinePtr erased = first.safeOpenObject(OdDb::kForWrite, true);
    EXPECT_EQ(erased->erase(false), eOk);
    EXPECT_FALSE(first.isErased());
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // Model space itself cannot be erased.
    EXPECT_EQ(modelSpace->erase(), eNotApplicable);
}

TEST(Database, AppendRefusesEntitiesThatAreAlreadyInADatabase)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const OdDbObjectId id = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    OdDbEntityPtr line = id.safeOpenObject();
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // An entity already in a database, or a null one, gives a null id without throwing.
    EXPECT_TRUE(space->appendOdDbEntity(line).isNull());
    EXPECT_TRUE(space->appendOdDbEntity(nullptr).isNull());
    OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject(); // in no database
    OdDbLinePtr fresh = OdDbLine::createObject();
    // A block record in no database takes no entities, and the entity stays out.
    EXPECT_TRUE(loose->appendOdDbEntity(fresh).isNull());
    EXPECT_FALSE(fresh->isDBRO());
}

TEST(Database, SubEntitiesJoinWithTheirOwnerAndWalkInOrder)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDb3dPolylinePtr pline = OdDb3dPolyline::createObject();
    for (int i = 0; i < 3; ++i)
    {
        OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
        vertex->setPosition(OdGePoint3d(i, 0, 0));
        // Vertices appended before their owner is in a database get null ids.
        EXPECT_TRUE(pline->appendVertex(vertex).isNull()); // no ids outside a database
    }
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // The polyline's three vertices join the database along with it.
    const OdDbObjectId id = space->appendOdDbEntity(pline);
    OdDb3dPolylineVertexPtr extra = OdDb3dPolylineVertex::createObject();
    extra->setPosition(OdGePoint3d(3, 0, 0));
    // Once the owner is in, a new vertex gets its id straight away.
    EXPECT_FALSE(pline->appendVertex(extra).isNull());
    double x = 0.0;
    // Four vertices at x 0 to 3, each with an id and owned by the polyline.
    for (OdDbObjectIteratorPtr it = pline->vertexIterator(); !it->done(); it->step(), x += 1.0)
    {
        ASSERT_FALSE(it->objectId().isNull());
        OdDb3dPolylineVertexPtr vertex = it->objectId().safeOpenObject();
        EXPECT_EQ(vertex->position().x, x);
        EXPECT_EQ(vertex->ownerId(), id);
    }
    EXPECT_EQ(x, 4.0);
    // The same vertex cannot be appended a second time.
    EXPECT_THROW(pline->appendVertex(extra), OdError); // already in
}

TEST(Database, ASubEntityIsHeldByOneOwnerOnly)
{
    // Outside any database, where being database-resident says nothing.
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject(), other = OdDbPolyFaceMesh::createObject();
    OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    mesh->appendVertex(vertex);
    mesh->appendFaceRecord(face);
    // A vertex already held, by this mesh or by another, is refused with eAlreadyInDb, and the
    // counts stay unchanged.
    EXPECT_EQ(errorOf([&] { mesh->appendVertex(vertex); }), eAlreadyInDb);
    EXPECT_EQ(errorOf([&] { other->appendVertex(vertex); }), eAlreadyInDb);
    EXPECT_EQ(errorOf([&] { other->appendFaceRecord(face); }), eAlreadyInDb);
    EXPECT_EQ(mesh->numVertices(), 1);
    EXPECT_EQ(mesh->numFaces(), 1);
    EXPECT_EQ(other->numVertices(), 0);

    // A copy of a sub-entity is free to go elsewhere; the sub-entities of a copied owner are not.
    other->appendVertex(OdDbPolyFaceMeshVertexPtr(vertex->clone()));
    EXPECT_EQ(other->numVertices(), 1);
    // The copied mesh holds its own copied vertices, so handing one of them to another mesh is
    // refused.
    OdDbPolyFaceMeshPtr copy = mesh->clone();
    OdDbObjectIteratorPtr it = copy->vertexIterator();
    OdDbEntityPtr copiedVertex = it->entity();
    EXPECT_EQ(errorOf([&] { other->appendVertex(OdDbPolyFaceMeshVertex::cast(copiedVertex)); }),
              eAlreadyInDb);
}

TEST(Database, HandlesGivenByAReaderAreKeptUnique)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    // The given handle is kept, and the seed moves past it.
    const OdDbObjectId high =
        db->addOdDbObject(OdDbLine::createObject(), db->getModelSpaceId(), OdDbHandle(0x1000));
    EXPECT_EQ(high.getHandle().value(), 0x1000u);
    EXPECT_GT(db->handseed().value(), 0x1000u);
    // A handle in use is refused even with no owner.
    EXPECT_EQ(
        errorOf([&] { db->addOdDbObject(OdDbLine::createObject(), OdDbObjectId(), OdDbHandle(0x1000)); }),
        eHandleInUse);
    // An unused handle below the seed is accepted.
    const OdDbObjectId low = db->addOdDbObject(OdDbLine::createObject(), OdDbObjectId(), OdDbHandle(0x800));
    EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(0x800)), low);
    EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(0x1000)), high);
    EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(L"1000")), high);
    // Handles print as upper-case hexadecimal, as in 0x1F giving "1F".
    EXPECT_EQ(OdDbHandle(0x1F).ascii(), OdString(L"1F"));
}

TEST(Database, AuditCountsEntitiesAndFindsWhatIsWrong)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // A NaN end point is the one error the audit finds.
    const OdDbObjectId broken = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(std::nan(""), 0, 0));
    const OdDbObjectId erased = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0));
    {
        OdDbLinePtr line = erased.safeOpenObject(OdDb::kForWrite);
        line->erase();
    }
    OdDbAuditInfo report;
    db->auditDatabase(&report);
    // The erased line is not counted: two of the three.
    EXPECT_EQ(report.numEntities(), 2);
    EXPECT_EQ(report.numErrors(), 1);
    // Without setFixErrors nothing is fixed and the broken line stays.
    EXPECT_EQ(report.numFixes(), 0);
    EXPECT_FALSE(broken.isErased());

    OdDbAuditInfo fixing;
    fixing.setFixErrors(true);
    db->auditDatabase(&fixing);
    EXPECT_EQ(fixing.numErrors(), 1);
    EXPECT_EQ(fixing.numFixes(), 1);
    // Fixing erases the broken line.
    EXPECT_TRUE(broken.isErased());

    OdDbAuditInfo clean;
    db->auditDatabase(&clean);
    // Only the first line is left, with nothing wrong.
    EXPECT_EQ(clean.numEntities(), 1);
    EXPECT_EQ(clean.numErrors(), 0);
}
} // namespace
