// The drawing command context and the scripted user IO.
#include <gtest/gtest.h>

#include "DrawingSdk.h"

namespace
{
TEST(UserIO, ContextGivesTheDrawingAndItsUserIO)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbScriptedUserIOPtr io = OdDbScriptedUserIO::createObject();
    OdDbCommandContextPtr context = OdDbCommandContext::createObject(db, io);
    EXPECT_EQ(context->database().get(), db.get());
    EXPECT_EQ(context->dbUserIO().get(), io.get());
    OdEdCommandContextPtr base = context;
    // queryX returns a reference the caller already owns, so kOdRxObjAttach takes it over without
    // adding another; a non-null result shows the base context can be asked for the drawing
    // context again.
    OdDbCommandContextPtr again(base->queryX(OdDbCommandContext::desc()), kOdRxObjAttach);
    EXPECT_FALSE(again.isNull());

    class TextOnlyIO : public OdEdUserIO
    {
    public:
        void putString(const OdString&) override {}
        OdString getString(const OdString&, int, const OdString&) override { return OdString(); }
    };
    // OdStaticRxObject gives the local object reference counting that never deletes it, so its
    // address can be passed where a smart pointer is expected.
    OdStaticRxObject<TextOnlyIO> textOnly;
    OdDbCommandContextPtr plain = OdDbCommandContext::createObject(db, &textOnly);
    // TextOnlyIO is no scripted drawing IO, so asking for one throws instead of returning null.
    EXPECT_THROW(plain->dbUserIO(), OdError_NotThatKindOfClass);
}

TEST(UserIO, ScriptedAnswersPlayBackInOrderAndOutputIsKeptPerCall)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbObjectId lineId;
    {
        // The block ends before the io is set up, so the model space opened for write is released
        // when its pointer goes out of scope.
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbLinePtr line = OdDbLine::createObject();
        lineId = space->appendOdDbEntity(line);
        OdDbCirclePtr circle = OdDbCircle::createObject();
        space->appendOdDbEntity(circle);
    }
    OdDbScriptedUserIOPtr io = OdDbScriptedUserIO::createObject();
    io->setDatabase(db);
    OdDbObjectIdArray picked;
    picked.append(lineId);
    io->queueSelection(picked);
    // Answers are used in queue order: the one picked line (1 entity), then select-all over both
    // appended entities (2), then "yes", then a cancel.
    io->queueSelectAll();
    io->queueString(L"yes");
    io->queueCancel();

    EXPECT_EQ(io->select(L"Pick:")->numEntities(), 1u);
    EXPECT_EQ(io->select(L"Pick again:")->numEntities(), 2u);
    EXPECT_EQ(io->getString(L"Sure?"), OdString(L"yes"));
    EXPECT_THROW(io->select(L"Once more:"), OdEdCancel);
    // Once the queue is empty, select gives an empty selection rather than throwing.
    EXPECT_EQ(io->select(L"Nothing queued:")->numEntities(), 0u);
    // Five prompts: four selects and one getString, counting the cancelled call and the one with
    // nothing queued.
    EXPECT_EQ(io->prompts().length(), 5u);

    io->putString(L"Successfully imported 3 objects");
    io->putString(L"\n");
    // Each putString is kept separately; output() joins them in order.
    EXPECT_EQ(io->outputs().length(), 2u);
    EXPECT_EQ(io->output(), OdString(L"Successfully imported 3 objects\n"));
}
} // namespace
