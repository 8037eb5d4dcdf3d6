// $EXTMIN/$EXTMAX hold every model-space entity as ezdxf measures it, exactly for the kinds whose
// box is known exactly, and the active viewport is centred on them and shows them whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EveryKindDrawing.h"
#include "ExtentsCheck.h"
#include "dxf/DxfFile.h"
#include "testsupport/Files.h"
#include "testsupport/Ezdxf.h"
#include "testsupport/TempFolder.h"

namespace
{
using namespace dxftest;

ExtentsCheck savedAndChecked(const OdDbDatabase& database)
{
    testsupport::TempFolder folder("tarvex extents");
    const std::string path = folder.file("drawing.dxf").string();
    const dxf::SaveResult saved = dxf::SaveDxf(database, OdString(path.c_str()));
    EXPECT_TRUE(saved) << saved.message.c_str();
    return CheckExtents(path);
}

double sizeOf(const ExtentsCheck& check)
{
    double size = 0.0;
    for (int i = 0; i < 3; ++i)
        size = std::max(size, check.extmax[i] - check.extmin[i]);
    return size;
}

// Centred on the extents, showing all of their width and height, with no more than the margin.
void expectViewShowsTheExtents(const ExtentsCheck& check)
{
    const double width = check.extmax[0] - check.extmin[0];
    const double height = check.extmax[1] - check.extmin[1];
    const double tolerance = 1e-12 * std::max(1.0, sizeOf(check));
    EXPECT_NEAR(check.viewX, (check.extmin[0] + check.extmax[0]) / 2.0, tolerance) << check.output;
    EXPECT_NEAR(check.viewY, (check.extmin[1] + check.extmax[1]) / 2.0, tolerance) << check.output;
    EXPECT_GT(check.aspectRatio, 0.0);
    EXPECT_GE(check.viewHeight, height);
    EXPECT_GE(check.viewHeight * check.aspectRatio, width);
    EXPECT_LE(check.viewHeight, 1.2 * std::max(height, width / check.aspectRatio)) << check.output;
}

TEST(Extents, HoldEveryEntityOfEveryKind)
{
    OdDbDatabasePtr database = MakeEveryKindDrawing();
    const ExtentsCheck check = savedAndChecked(*database);
    ASSERT_TRUE(check.read) << check.output;
    EXPECT_EQ(check.outside, 0) << check.output;
    expectViewShowsTheExtents(check);
}

// Arcs in turned planes reach beyond their quadrant points; ellipses beyond any sample; bulges
// of polylines beyond their vertices: the extents are the true boxes, as ezdxf finds them.
TEST(Extents, AreTheTrueBoxOfCurvesInTurnedPlanes)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    const OdDbObjectId ms = database->getModelSpaceId();
    const OdGeVector3d normals[] = {kTilted, kDownward, kSideways, OdGeVector3d(-0.5, 0.7, -0.2).normal()};
    double offset = 0.0;
    for (const OdGeVector3d& normal : normals)
    {
        offset += 10.0;
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setNormal(normal);
        arc->setCenter(OdGePoint3d(offset, -offset, 0.5 * offset));
        arc->setRadius(3.0 + offset / 10.0);
        arc->setStartAngle(0.4);
        arc->setEndAngle(5.1);
        Append(ms, arc);

        OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
        const OdGeVector3d major = normal.perpVector().normal() * 7.0;
        ellipse->set(OdGePoint3d(-offset, offset, offset), normal, major, 0.35);
        ellipse->setStartParam(0.3);
        ellipse->setEndParam(5.9);
        Append(ms, ellipse);

        OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        polyline->setNormal(normal);
        polyline->setElevation(offset / 3.0);
        polyline->addVertexAt(0, OdGePoint2d(offset, 0.0), 0.8);
        polyline->addVertexAt(1, OdGePoint2d(offset + 4.0, 1.0), -1.5);
        polyline->addVertexAt(2, OdGePoint2d(offset + 2.0, 6.0), 0.0);
        polyline->setClosed(true);
        Append(ms, polyline);
    }
    const ExtentsCheck check = savedAndChecked(*database);
    ASSERT_TRUE(check.read) << check.output;
    ASSERT_TRUE(check.hasBox) << check.output;
    EXPECT_EQ(check.outside, 0) << check.output;
    // ezdxf's points lie on the curves, at most a flattening step short of their extremes.
    const double tolerance = 1e-7 * sizeOf(check);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(check.extmin[i], check.boxMin[i], tolerance) << i << "\n" << check.output;
        EXPECT_NEAR(check.extmax[i], check.boxMax[i], tolerance) << i << "\n" << check.output;
    }
    expectViewShowsTheExtents(check);
}

TEST(Extents, OfAnEmptyDrawingAreTheConventionalEmptyBox)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    const ExtentsCheck check = savedAndChecked(*database);
    ASSERT_TRUE(check.read) << check.output;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(check.extmin[i], 1e20);
        EXPECT_EQ(check.extmax[i], -1e20);
    }
    EXPECT_GT(check.viewHeight, 0.0);
}

// One point has no size: the view is still centred on it, with a height of its own.
TEST(Extents, OfASinglePointAreThePoint)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(OdGePoint3d(1.0e6, -2.5, 7.0));
    Append(database->getModelSpaceId(), point);
    const ExtentsCheck check = savedAndChecked(*database);
    ASSERT_TRUE(check.read) << check.output;
    EXPECT_EQ(check.extmin, (std::array<double, 3>{1.0e6, -2.5, 7.0}));
    EXPECT_EQ(check.extmax, check.extmin);
    EXPECT_EQ(check.viewX, 1.0e6);
    EXPECT_EQ(check.viewY, -2.5);
    EXPECT_GT(check.viewHeight, 0.0);
}
} // namespace

// A drawing opened from a file keeps entities it does not model as the file's text; they are not
// measured, but the box the file gave for them still holds them after an import into it.
TEST(Extents, HoldEntitiesKeptFromTheOpenedFile)
{
    testsupport::TempFolder folder("tarvex kept extents");
    const std::string opened = folder.file("opened.dxf").string();
    const std::string script = folder.file("far_mesh.py").string();
    testsupport::WriteFile(script, "import sys, ezdxf\n"
                                   "doc = ezdxf.new('R2010')\n"
                                   "msp = doc.modelspace()\n"
                                   "msp.add_line((0, 0), (1, 1))\n"
                                   "mesh = msp.add_mesh()\n"
                                   "with mesh.edit_data() as data:\n"
                                   "    data.vertices = [(500, 600, 7), (501, 600, 7), (500, 601, 8)]\n"
                                   "    data.faces = [(0, 1, 2)]\n"
                                   "msp.dxf.extmin = (0, 0, 0)\n"
                                   "msp.dxf.extmax = (501, 601, 8)\n"
                                   "doc.saveas(sys.argv[1])\n");
    const testsupport::ScriptRun made = testsupport::RunEzdxf(script, {opened});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    dxf::OpenResult drawing = dxf::OpenDxf(OdString(opened.c_str()));
    ASSERT_TRUE(drawing) << drawing.message.c_str();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(-10.0, -20.0, -30.0));
    Append(drawing.database->getModelSpaceId(), line);

    const ExtentsCheck check = savedAndChecked(*drawing.database);
    ASSERT_TRUE(check.read) << check.output;
    EXPECT_EQ(check.outside, 0) << check.output;
    EXPECT_EQ(check.extmin, (std::array<double, 3>{-10.0, -20.0, -30.0}));
    EXPECT_EQ(check.extmax, (std::array<double, 3>{501.0, 601.0, 8.0}));
}
