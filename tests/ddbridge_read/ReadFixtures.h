#pragma once
// Drawings to read from, built through the drawing SDK, and the helpers the read tests share.
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "DrawingSdk.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"
#include "opennurbs.h"
#include "testsupport/BridgeErrorText.h"

namespace readtest
{
using testsupport::ErrorText;
using testsupport::ErrorTextGuard;

// A new drawing; entities appended go to model space.
class TestDrawing
{
public:
    TestDrawing();
    OdDbDatabasePtr db;

    OdDbObjectId append(OdDbEntity* entity);
    // Appends and hands the entity back, still open.
    template <class T> OdSmartPtr<T> add(OdSmartPtr<T> entity)
    {
        append(entity.get());
        return entity;
    }
    OdDbObjectId addLayer(const wchar_t* name);
    // Every entity of model space, in the order appended.
    OdDbSelectionSetPtr all() const;
    // A selection of just these ids, in this order.
    OdDbSelectionSetPtr select(std::initializer_list<OdDbObjectId> ids) const;
};

OdGePoint3d P(double x, double y, double z = 0.0);

// The first reference to an object made with new (a test double of an SDK class).
template <class T, class Derived> OdSmartPtr<T> Adopt(Derived* object)
{
    return OdSmartPtr<T>(static_cast<const T*>(object));
}

OdDbPointPtr MakePoint(const OdGePoint3d& at);
OdDbLinePtr MakeLine(const OdGePoint3d& from, const OdGePoint3d& to);
OdDbRayPtr MakeRay(const OdGePoint3d& base, const OdGeVector3d& direction);
OdDbXlinePtr MakeXline(const OdGePoint3d& base, const OdGeVector3d& direction);
OdDbMlinePtr MakeMline(const std::vector<OdGePoint3d>& vertices);
OdDbCirclePtr MakeCircle(const OdGePoint3d& centre, double radius,
                         const OdGeVector3d& normal = OdGeVector3d::kZAxis);
OdDbArcPtr MakeArc(const OdGePoint3d& centre, double radius, double startAngle, double endAngle,
                   const OdGeVector3d& normal = OdGeVector3d::kZAxis);
OdDbEllipsePtr MakeEllipse(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, double ratio,
                           double startParam = 0.0, double endParam = Oda2PI,
                           const OdGeVector3d& normal = OdGeVector3d::kZAxis);
OdDbSplinePtr MakeSpline(int degree, const std::vector<OdGePoint3d>& points, const std::vector<double>& knots,
                         const std::vector<double>& weights = {});
OdDbPolylinePtr MakeLwPolyline(const std::vector<OdGePoint2d>& points, bool closed,
                               const std::vector<double>& bulges = {});
OdDb2dPolylinePtr Make2dPolyline(const std::vector<OdGePoint3d>& positions, double elevation, bool closed,
                                 const OdGeVector3d& normal = OdGeVector3d::kZAxis);
OdDb3dPolylinePtr Make3dPolyline(const std::vector<OdGePoint3d>& points, bool closed);
OdDbFacePtr MakeFace(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d);
OdDbSolidPtr MakeSolid(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                       const OdGePoint3d& d);
// Face records as four vertex numbers counted from 1 (negative: hidden edge, 0: no fourth).
OdDbPolyFaceMeshPtr MakePolyFaceMesh(const std::vector<OdGePoint3d>& vertices,
                                     const std::vector<std::vector<int>>& faces);
// m rows of n vertices at (column, row, 0), unless points are given.
OdDbPolygonMeshPtr MakePolygonMesh(int m, int n, bool mClosed, bool nClosed,
                                   std::vector<OdGePoint3d> points = {});
// An entity of class Entity (a hatch, a multiline) whose explosion holds a line and then a circle.
template <class Entity> class ExplodesToLineThenCircle : public Entity
{
public:
    OdResult explode(OdRxObjectPtrArray& pieces) const override
    {
        pieces.append(OdRxObjectPtr(MakeLine(P(0, 0), P(1, 0)).get()));
        pieces.append(OdRxObjectPtr(MakeCircle(P(0, 0), 1.0).get()));
        return eOk;
    }
};

// A square loop from (0, 0) to (size, size) with a user-defined pattern of lines at the angle,
// the space apart.
OdDbHatchPtr MakeLineHatch(double size, double angle, double space);
OdDbHatchPtr MakeSolidHatch(double size);
OdDbTextPtr MakeText(const wchar_t* text, const OdGePoint3d& position, double height, double rotation = 0.0,
                     const OdGeVector3d& normal = OdGeVector3d::kZAxis);

// Vertex positions of a mesh, widened to double.
ON_3dPoint MeshVertex(const ON_Mesh& mesh, int i);
// The positions of the corners of face f, in order (three for a triangle).
std::vector<ON_3dPoint> FaceCorners(const ON_Mesh& mesh, int f);

::testing::AssertionResult PointsNear(const ON_3dPoint& actual, const ON_3dPoint& expected, double tolerance);
} // namespace readtest
