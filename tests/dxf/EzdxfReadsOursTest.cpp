// ezdxf, an independent DXF library, loads what we save, finds no error in its audit, and reads
// the same values: to the last bit where the file holds the drawing's own numbers, within 1e-9
// where it derives world positions from object coordinates.
#include <gtest/gtest.h>

#include <map>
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

TEST(EzdxfReadsOurs, ArcsCirclesAndEllipsesInTurnedPlanesLieAtTheSameWorldPositions)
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
        OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
        ellipse->set(OdGePoint3d(1.0, 2.0, 3.0), normal, normal.perpVector().normal() * 5.0, 0.4);
        ellipse->setStartParam(0.5);
        ellipse->setEndParam(4.0);
        Append(database->getModelSpaceId(), ellipse);
    }
    TempFolder folder;
    const std::string dump = ezdxfDumpOf(*database, folder);
    EXPECT_EQ(auditOf(dump).errors, 0);
    // Centres, start and end points as ezdxf places them in the world.
    EXPECT_EQ(CompareDumps(DumpDrawing(*database), dump, 1.0e-9), "");
}
} // namespace

// Readers that look only at the sign of the extrusion's z placed arcs with normal (0, 0, -1)
// mirrored. They are written facing up: the centre as the world has it, the angles mirrored and
// swapped, the thickness along the normal turned round; polylines with their object x,
// elevation and bulges turned round. ezdxf reads the same points (above and every kind).
TEST(EzdxfReadsOurs, ArcsFacingDownAreWrittenFacingUp)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setNormal(kDownward);
    arc->setCenter(OdGePoint3d(-2.0, 5.0, 11.0));
    arc->setRadius(3.0);
    arc->setStartAngle(OdaPI / 6.0);
    arc->setEndAngle(OdaPI / 2.0);
    arc->setThickness(2.0);
    Append(database->getModelSpaceId(), arc);
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setNormal(kDownward);
    polyline->setElevation(4.0);
    polyline->addVertexAt(0, OdGePoint2d(1.5, 2.0), 0.5);
    polyline->addVertexAt(1, OdGePoint2d(3.0, 2.0));
    Append(database->getModelSpaceId(), polyline);
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(OdGePoint3d(1.0, 2.0, 3.0), kDownward, OdGeVector3d(5.0, 0.0, 0.0), 0.4);
    ellipse->setStartParam(0.5);
    ellipse->setEndParam(2.0);
    Append(database->getModelSpaceId(), ellipse);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setNormal(OdGeVector3d(0.6, 0.0, -0.8));
    circle->setCenter(OdGePoint3d(1.0, 2.0, 3.0));
    circle->setRadius(4.0);
    Append(database->getModelSpaceId(), circle);

    dxf::TagCollector tags;
    dxf::WriteDxf(*database, tags);
    std::map<std::string, std::map<int, std::string>> written;
    std::string record;
    for (const auto& tag : tags.tags())
    {
        if (tag.code == 0)
            record = tag.value;
        else if (record == "ARC" || record == "CIRCLE" || record == "LWPOLYLINE" || record == "ELLIPSE")
            written[record].emplace(tag.code, tag.value); // the first of each code
    }
    const std::map<int, std::string> arcExpected = {{10, "-2.0"}, {20, "5.0"},  {30, "11.0"},
                                                    {39, "-2.0"}, {50, "90.0"}, {51, "150.0"}};
    for (const auto& [code, value] : arcExpected)
        EXPECT_EQ(written["ARC"][code], value) << code;
    EXPECT_EQ(written["ARC"].count(210), 0u) << "the world z axis is left out";
    const std::map<int, std::string> polylineExpected = {
        {38, "-4.0"}, {10, "-1.5"}, {20, "2.0"}, {42, "-0.5"}};
    for (const auto& [code, value] : polylineExpected)
        EXPECT_EQ(written["LWPOLYLINE"][code], value) << code;
    EXPECT_EQ(written["LWPOLYLINE"].count(210), 0u);
    EXPECT_EQ(written["ELLIPSE"].count(210), 0u);
    EXPECT_EQ(std::stod(written["ELLIPSE"][41]), Oda2PI - 2.0);
    EXPECT_EQ(std::stod(written["ELLIPSE"][42]), Oda2PI - 0.5);
    EXPECT_EQ(written["CIRCLE"][210], "-0.6");
    EXPECT_EQ(written["CIRCLE"][230], "0.8");
}
