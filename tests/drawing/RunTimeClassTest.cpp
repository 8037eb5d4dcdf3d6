// Run-time classes: exact class names, class tests of casts, reference counting, factories.
#include <gtest/gtest.h>

#include "DrawingSdk.h"

namespace
{
// Creates a fresh instance and reads the name of its run-time class, so the class must be
// registered (see AnUnregisteredClassCannotCreateObjects).
template <class T> OdString classNameOf()
{
    return T::createObject()->isA()->name();
}

// The run-time names carry the AcDb prefix while the C++ classes are named OdDb, so each name is
// checked one by one.
TEST(RunTimeClass, EntityClassesCarryTheirExactNames)
{
    const std::pair<OdString, OdString> cases[] = {
        {classNameOf<OdDbPoint>(), L"AcDbPoint"},
        {classNameOf<OdDbLine>(), L"AcDbLine"},
        {classNameOf<OdDbRay>(), L"AcDbRay"},
        {classNameOf<OdDbXline>(), L"AcDbXline"},
        {classNameOf<OdDbMline>(), L"AcDbMline"},
        {classNameOf<OdDbCircle>(), L"AcDbCircle"},
        {classNameOf<OdDbArc>(), L"AcDbArc"},
        {classNameOf<OdDbEllipse>(), L"AcDbEllipse"},
        {classNameOf<OdDbSpline>(), L"AcDbSpline"},
        {classNameOf<OdDbPolyline>(), L"AcDbPolyline"},
        {classNameOf<OdDb2dPolyline>(), L"AcDb2dPolyline"},
        {classNameOf<OdDb3dPolyline>(), L"AcDb3dPolyline"},
        {classNameOf<OdDbPolyFaceMesh>(), L"AcDbPolyFaceMesh"},
        {classNameOf<OdDbPolygonMesh>(), L"AcDbPolygonMesh"},
        {classNameOf<OdDbFace>(), L"AcDbFace"},
        {classNameOf<OdDbSolid>(), L"AcDbSolid"},
        {classNameOf<OdDbText>(), L"AcDbText"},
        {classNameOf<OdDbMText>(), L"AcDbMText"},
        {classNameOf<OdDbHatch>(), L"AcDbHatch"},
        {classNameOf<OdDbBlockReference>(), L"AcDbBlockReference"},
        {classNameOf<OdDb3dSolid>(), L"AcDb3dSolid"},
        {classNameOf<OdDbBody>(), L"AcDbBody"},
        {classNameOf<OdDbRegion>(), L"AcDbRegion"},
        {classNameOf<OdDbSurface>(), L"AcDbSurface"},
        {classNameOf<OdDb2dVertex>(), L"AcDb2dVertex"},
        {classNameOf<OdDb3dPolylineVertex>(), L"AcDb3dPolylineVertex"},
        {classNameOf<OdDbPolyFaceMeshVertex>(), L"AcDbPolyFaceMeshVertex"},
        {classNameOf<OdDbPolygonMeshVertex>(), L"AcDbPolygonMeshVertex"},
        {classNameOf<OdDbFaceRecord>(), L"AcDbFaceRecord"},
        {classNameOf<OdDbLayerTableRecord>(), L"AcDbLayerTableRecord"},
        {classNameOf<OdDbBlockTableRecord>(), L"AcDbBlockTableRecord"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(RunTimeClass, ConvertingToTheWrongClassRaisesNotThatKindOfClass)
{
    OdDbLinePtr line = OdDbLine::createObject();
    // Converting to a base class needs no check and points at the same object.
    OdDbEntityPtr entity = line; // a base class: fine
    EXPECT_EQ(entity.get(), line.get());
    try
    {
        // Assigning to an unrelated class's pointer throws. The error records both class
        // descriptors, and its description names the source class.
        OdDbCirclePtr circle = entity;
        FAIL() << "no error";
    }
    catch (const OdError_NotThatKindOfClass& error)
    {
        EXPECT_EQ(error.code(), eNotThatKindOfClass);
        EXPECT_EQ(error.fromClass(), OdDbLine::desc());
        EXPECT_EQ(error.toClass(), OdDbCircle::desc());
        EXPECT_NE(error.description().find(L"AcDbLine"), -1);
    }
    // cast gives null instead.
    EXPECT_TRUE(OdDbCircle::cast(entity).isNull());
    // A cast to a class that the line derives from returns the same object.
    EXPECT_TRUE(OdDbCurve::cast(entity).get() == line.get());
}

TEST(RunTimeClass, SmartPointersCountReferencesAndReleaseTheObject)
{
    // The destructor sets the caller's flag, which shows exactly when the last reference has gone.
    struct Probe : OdDbLine
    {
        explicit Probe(bool& destroyed) : m_destroyed(destroyed) {}
        ~Probe() override { m_destroyed = true; }
        bool& m_destroyed;
    };
    bool destroyed = false;
    {
        // The object starts with one reference, held by first.
        OdDbLinePtr first(new Probe(destroyed));
        EXPECT_EQ(first->numRefs(), 1);
        {
            OdDbEntityPtr second = first;
            OdRxObjectPtr third = second;
            // Three pointers of different static types share a single count on the one object.
            EXPECT_EQ(first->numRefs(), 3);
        }
        EXPECT_EQ(first->numRefs(), 1);
        EXPECT_FALSE(destroyed);
    }
    // Leaving the outer scope drops the last reference, which destroys the object.
    EXPECT_TRUE(destroyed);
}

TEST(RunTimeClass, AnUnregisteredClassCannotCreateObjects)
{
    // After unregistering, the class has no descriptor and createObject must throw. rxInit is
    // called on both paths so that later tests still find the class registered.
    OdDbText::rxUninit();
    EXPECT_EQ(OdDbText::desc(), nullptr);
    try
    {
        OdDbText::createObject();
        OdDbText::rxInit();
        FAIL() << "no error";
    }
    catch (const OdError& error)
    {
        OdDbText::rxInit();
        EXPECT_EQ(error.code(), 253);
    }
    // Once registered again, the descriptor's factory creates an object of the right class.
    EXPECT_EQ(OdDbText::desc()->create()->isA()->name(), OdString(L"AcDbText"));
}

TEST(RunTimeClass, CloneCopiesDataIntoANewObjectOutsideAnyDatabase)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(4.0);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(circle);
    // The copy is a separate object outside any database, even though the original is in model
    // space. Changing the copy's radius leaves the original at 4.
    OdDbCirclePtr copy = circle->clone();
    EXPECT_NE(copy.get(), circle.get());
    EXPECT_EQ(copy->radius(), 4.0);
    EXPECT_FALSE(copy->isDBRO());
    copy->setRadius(9.0);
    EXPECT_EQ(circle->radius(), 4.0);
}
} // namespace
