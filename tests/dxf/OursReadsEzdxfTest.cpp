// A drawing that ezdxf writes at test time, with every entity kind, opens with our reader with
// the same entities and values that ezdxf itself reads from the file.
#include <gtest/gtest.h>

#include <map>

#include "DrawingDump.h"
#include "DumpComparison.h"
#include "Ezdxf.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"
#include "dxf/DxfFile.h"

namespace
{
using namespace dxftest;
using namespace testsupport;

// Counts the entities of one block by class name; entities of the same class add up in one entry.
std::map<std::wstring, int> countByClass(const OdDbDatabase& database, const OdDbObjectId& blockId)
{
    std::map<std::wstring, int> counts;
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    for (const OdDbObjectId& id : block->entityIds())
        ++counts[id.objectClass()->name().str()];
    return counts;
}

// ezdxf writes the file, then dump.py prints what ezdxf reads from it. Both scripts must exit with
// 0 before our reader opens the file.
TEST(OursReadsEzdxf, EveryKindOpensWithTheValuesEzdxfReads)
{
    TempFolder folder;
    const std::string path = folder.file("written by ezdxf.dxf");
    const ScriptRun written = RunEzdxfScript("write_every_kind.py", {path});
    ASSERT_EQ(written.exitCode, 0) << written.output;
    const ScriptRun dump = RunEzdxfScript("dump.py", {path});
    ASSERT_EQ(dump.exitCode, 0) << dump.output;

    const dxf::OpenResult opened = dxf::OpenDxf(OdString(path.c_str()));
    ASSERT_TRUE(opened) << opened.message.c_str();
    // No item may be skipped, and each warning fails the test on its own.
    EXPECT_EQ(opened.report.totalSkipped(), 0u);
    for (const OdString& warning : opened.report.warnings)
        ADD_FAILURE() << "warning: " << warning.c_str();

    // Map equality also fails for any class found that is not listed here, so these are the full
    // contents of model space.
    const std::map<std::wstring, int> expected = {
        {L"AcDbPoint", 1},        {L"AcDbLine", 1},        {L"AcDbRay", 1},        {L"AcDbXline", 1},
        {L"AcDbMline", 2},        {L"AcDbCircle", 4},      {L"AcDbArc", 4},        {L"AcDbEllipse", 1},
        {L"AcDbSpline", 2},       {L"AcDbPolyline", 1},    {L"AcDb2dPolyline", 1}, {L"AcDb3dPolyline", 1},
        {L"AcDbPolyFaceMesh", 1}, {L"AcDbPolygonMesh", 1}, {L"AcDbFace", 1},       {L"AcDbSolid", 2},
        {L"AcDbText", 2},         {L"AcDbMText", 1},       {L"AcDbHatch", 2},      {L"AcDbBlockReference", 2},
        {L"AcDb3dSolid", 1},      {L"AcDbBody", 1},        {L"AcDbRegion", 1}};
    EXPECT_EQ(countByClass(*opened.database, opened.database->getModelSpaceId()), expected);
    // CompareDumps gives an empty string when ezdxf's dump and ours agree; otherwise its text is
    // shown as the failure.
    EXPECT_EQ(CompareDumps(dump.output, DumpDrawing(*opened.database)), "");
}
} // namespace
