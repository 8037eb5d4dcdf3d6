// A drawing saved and opened again by our own writer and reader comes back with the same
// entities, layers and values.
#include <gtest/gtest.h>

#include "DrawingDump.h"
#include "DumpComparison.h"
#include "EveryKindDrawing.h"
#include "TempFolder.h"
#include "dxf/DxfFile.h"

namespace
{
using namespace dxftest;

TEST(DxfRoundTrip, EveryKindComesBackWithItsValues)
{
    OdDbDatabasePtr original = MakeEveryKindDrawing();
    TempFolder folder;
    const std::string path = folder.file("every kind.dxf");
    const dxf::SaveResult saved = dxf::SaveDxf(*original, OdString(path.c_str()));
    ASSERT_TRUE(saved) << saved.message.c_str();
    EXPECT_EQ(saved.report.totalLeftOut(), 0u);
    const std::map<std::string, std::size_t> changed = {{"AcDbSurface written as BODY", 1}};
    EXPECT_EQ(saved.report.changed, changed);

    const dxf::OpenResult opened = dxf::OpenDxf(OdString(path.c_str()));
    ASSERT_TRUE(opened) << opened.message.c_str();
    EXPECT_EQ(opened.report.totalSkipped(), 0u);
    EXPECT_EQ(opened.report.entitiesRead, saved.report.entitiesWritten);
    for (const OdString& warning : opened.report.warnings)
        ADD_FAILURE() << "warning: " << warning.c_str();

    // Values to the last bit; world positions of entities in a tilted plane within 1e-9.
    EXPECT_EQ(CompareDumps(DumpDrawing(*original), DumpDrawing(*opened.database)), "");
}
} // namespace
