// ezdxf, an independent DXF library, loads what we save, finds no error in its audit, and reads
// the same values: to the last bit where the file holds the drawing's own numbers, within 1e-9
// where it derives world positions from object coordinates.
#include <gtest/gtest.h>

#include <sstream>

#include "DrawingDump.h"
#include "DumpComparison.h"
#include "EveryKindDrawing.h"
#include "Ezdxf.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"
#include "dxf/DxfFile.h"

namespace
{
using namespace dxftest;
using namespace testsupport;

struct Audit
{
    int errors = -1;
    int fixes = -1;
};

Audit auditOf(const std::string& dump)
{
    Audit audit;
    std::istringstream in(dump);
    std::string word;
    in >> word >> audit.errors >> audit.fixes;
    return audit;
}

// Saves the drawing and gives ezdxf's dump of the file.
std::string ezdxfDumpOf(const OdDbDatabase& database, const TempFolder& folder)
{
    const std::string path = folder.file("drawing \u00e4.dxf");
    const dxf::SaveResult saved = dxf::SaveDxf(database, OdString(path.c_str()));
    EXPECT_TRUE(saved) << saved.message.c_str();
    const ScriptRun run = RunEzdxfScript("dump.py", {path});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

TEST(EzdxfReadsOurs, EveryKindLoadsPassesTheAuditAndReadsTheSameValues)
{
    OdDbDatabasePtr database = MakeEveryKindDrawing();
    TempFolder folder;
    const std::string dump = ezdxfDumpOf(*database, folder);
    const Audit audit = auditOf(dump);
    EXPECT_EQ(audit.errors, 0) << dump.substr(0, 2000);
    EXPECT_EQ(audit.fixes, 0) << dump.substr(0, 2000);
    EXPECT_EQ(CompareDumps(DumpDrawing(*database), dump), "");
}

TEST(EzdxfReadsOurs, ArcsAndCirclesInTurnedPlanesLieAtTheSameWorldPositions)
{
    const OdGeVector3d normals[] = {kDownward, kSideways, kTilted, OdGeVector3d(-0.01, 0.005, -1.0)};
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    for (const OdGeVector3d& normal : normals)
    {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setNormal(normal);
        circle->setCenter(OdGePoint3d(12.5, -7.25, 3.0));
        circle->setRadius(4.0);
        Append(database->getModelSpaceId(), circle);
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setNormal(normal);
        arc->setCenter(OdGePoint3d(-2.0, 5.0, 11.0));
        arc->setRadius(3.0);
        arc->setStartAngle(5.5);
        arc->setEndAngle(1.0);
        Append(database->getModelSpaceId(), arc);
    }
    TempFolder folder;
    const std::string dump = ezdxfDumpOf(*database, folder);
    EXPECT_EQ(auditOf(dump).errors, 0);
    // Centres, start and end points as ezdxf places them in the world.
    EXPECT_EQ(CompareDumps(DumpDrawing(*database), dump, 1.0e-9), "");
}
} // namespace
