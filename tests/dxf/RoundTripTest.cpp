// A drawing saved and opened again by our own writer and reader comes back with the same
// entities, layers and values.
#include <gtest/gtest.h>

#include "DrawingDump.h"
#include "DumpComparison.h"
#include "EveryKindDrawing.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"
#include "dxf/DxfFile.h"

namespace
{
using namespace dxftest;
using namespace testsupport;

// The drawing goes through a real file in a temporary folder, not only through tags in memory.
TEST(DxfRoundTrip, EveryKindComesBackWithItsValues)
{
    OdDbDatabasePtr original = MakeEveryKindDrawing();
    TempFolder folder;
    const std::string path = folder.file("every kind.dxf");
    const dxf::SaveResult saved = dxf::SaveDxf(*original, OdString(path.c_str()));
    ASSERT_TRUE(saved) << saved.message.c_str();
    EXPECT_EQ(saved.report.totalLeftOut(), 0u);
    // The one surface is written as a BODY and counted as changed rather than left out, which is
    // why the read count can equal the written count.
    const std::map<std::string, std::size_t> changed = {{"AcDbSurface written as BODY", 1}};
    EXPECT_EQ(saved.report.changed, changed);

    const dxf::OpenResult opened = dxf::OpenDxf(OdString(path.c_str()));
    ASSERT_TRUE(opened) << opened.message.c_str();
    EXPECT_EQ(opened.report.totalSkipped(), 0u);
    // Every entity written must be read back, with none dropped or added.
    EXPECT_EQ(opened.report.entitiesRead, saved.report.entitiesWritten);
    for (const OdString& warning : opened.report.warnings)
        ADD_FAILURE() << "warning: " << warning.c_str();

    // Values to the last bit; world positions of entities in a tilted plane within 1e-9.
    EXPECT_EQ(CompareDumps(DumpDrawing(*original), DumpDrawing(*opened.database)), "");
}
} // namespace

namespace
{
// Erased objects stay in a drawing; the file holds none of them, and nothing names one.
TEST(DxfRoundTrip, ErasedObjectsAreLeftOutAndNothingNamesThem)
{
    // The layer and the block record are made before anything refers to them, then erased after
    // the line and the reference point at them.
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    OdDbObjectId layerId, blockId;
    {
        OdDbSymbolTablePtr layers = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(L"Gone");
        layerId = layers->add(layer);
        OdDbSymbolTablePtr blocks = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(L"Gone block");
        blockId = blocks->add(block);
    }
    OdDbLinePtr line = OdDbLine::createObject();
    line->setLayer(layerId);
    Append(database->getModelSpaceId(), line);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    Append(database->getModelSpaceId(), reference);
    OdDbCirclePtr erasedCircle = OdDbCircle::createObject();
    erasedCircle->setRadius(1.0);
    const OdDbObjectId circleId = Append(database->getModelSpaceId(), erasedCircle);
    // Erasing the layer, the block record and the circle after they are in use leaves the line and
    // the reference naming erased objects.
    for (const OdDbObjectId& id : {layerId, blockId, circleId})
        ASSERT_EQ(id.safeOpenObject(OdDb::kForWrite)->erase(), eOk);

    dxf::TagCollector sink;
    const dxf::WriteReport report = dxf::WriteDxf(*database, sink);
    // Only the line is written: the circle is erased, and the reference is left out because its
    // block record is erased.
    EXPECT_EQ(report.entitiesWritten, 1u);
    EXPECT_EQ(report.leftOut.at("AcDbBlockReference: it names a record that is erased or missing"), 1u);
    const std::string text = sink.fileText();
    // Searching for "Gone" covers both the layer name and "Gone block".
    EXPECT_EQ(text.find("Gone"), std::string::npos);
    EXPECT_EQ(text.find("CIRCLE"), std::string::npos);

    const dxf::OpenResult opened = dxf::ReadDxf(text);
    ASSERT_TRUE(opened) << opened.message.c_str();
    OdDbBlockTableRecordPtr modelSpace = opened.database->getModelSpaceId().safeOpenObject();
    ASSERT_EQ(modelSpace->entityIds().size(), 1u);
    OdDbEntityPtr first = modelSpace->entityIds().front().safeOpenObject();
    // The line, whose layer was erased, is expected to read back on layer "0".
    EXPECT_EQ(first->layer(), L"0");
}
} // namespace
