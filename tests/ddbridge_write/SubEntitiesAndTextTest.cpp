// Vertices and face records of new polylines and polyface meshes, and single-line text.
#include <gtest/gtest.h>

#include "WriteTestSupport.h"

using namespace ddbridge_test;

namespace
{
// Walks the iterator from wherever it stands until done, collecting each entity in order; the
// iterator is stepped in place, so it is spent once this returns.
std::vector<OdDbEntityPtr> SubEntities(const OdDbObjectIteratorPtr& iterator)
{
    std::vector<OdDbEntityPtr> result;
    for (; !iterator->done(); iterator->step())
        result.push_back(iterator->entity());
    return result;
}

TEST(PolyFaceMeshRecords, VerticesAreNumberedInCallOrderAndFacesKeepLow16Bits)
{
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QVLDD::AddPolyFaceMeshVertex(mesh, OdGePoint3d(i, 2.0 * i, 0)), 1);
    EXPECT_EQ(QVLDD::AddPolyFaceMeshFace(mesh, 1, 2, 3, 0), 1);
    // Worked numbers: 32768 keeps its low 16 bits and reads as -32768, -1 stays -1, and 65537 =
    // 65536 + 1 leaves 1, while 3 passes unchanged.
    EXPECT_EQ(QVLDD::AddPolyFaceMeshFace(mesh, 32768, -1, 65537, 3), 1);

    // The mesh's iterator yields the three vertices first and then the two face records, all in
    // append order, hence five entries.
    const std::vector<OdDbEntityPtr> records = SubEntities(mesh->vertexIterator());
    ASSERT_EQ(records.size(), 5u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(OdDbPolyFaceMeshVertexPtr(records[static_cast<size_t>(i)])->position(),
                  OdGePoint3d(i, 2.0 * i, 0));
    OdDbFaceRecordPtr triangle = records[3];
    const OdInt16 expectedTriangle[4] = {1, 2, 3, 0};
    OdDbFaceRecordPtr wrapped = records[4];
    const OdInt16 expectedWrapped[4] = {-32768, -1, 1, 3};
    // All four corners are compared, including the fourth, which is 0 for the triangle.
    for (OdUInt16 corner = 0; corner < 4; ++corner)
    {
        EXPECT_EQ(triangle->getVertexAt(corner), expectedTriangle[corner]);
        EXPECT_EQ(wrapped->getVertexAt(corner), expectedWrapped[corner]);
    }
}

TEST(PolylineVertices, AppendKeepsOrderAndPositions)
{
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    EXPECT_EQ(QVLDD::Add3dPolylineVertex(polyline, OdGePoint3d(1, 2, 3)), 1);
    // 1e-300 is tiny but nonzero; exact equality below shows the coordinate is neither rounded nor
    // flushed to zero.
    EXPECT_EQ(QVLDD::Add3dPolylineVertex(polyline, OdGePoint3d(-1, 0.5, 1e-300)), 1);
    const std::vector<OdDbEntityPtr> vertices = SubEntities(polyline->vertexIterator());
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(OdDb3dPolylineVertexPtr(vertices[1])->position(), OdGePoint3d(-1, 0.5, 1e-300));
}

TEST(PolyFaceMeshRecords, AppendersLetTheSdkErrorPass)
{
    ErrorTextGuard guard;
    // Null mesh and polyline pointers: the appenders neither catch nor record the SDK's OdError,
    // so it escapes and the error text keeps "<untouched>".
    EXPECT_THROW(QVLDD::AddPolyFaceMeshVertex(OdDbPolyFaceMeshPtr(), OdGePoint3d()), OdError);
    EXPECT_THROW(QVLDD::AddPolyFaceMeshFace(OdDbPolyFaceMeshPtr(), 1, 2, 3, 0), OdError);
    EXPECT_THROW(QVLDD::Add3dPolylineVertex(OdDb3dPolylinePtr(), OdGePoint3d()), OdError);
    EXPECT_EQ(Text(QVLDD::GetError()), L"<untouched>");
}

TEST(SingleLineText, AnglesInDegreesBecomeRadiansAndTextIsKept)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    OdDbObjectId id;
    // Rotation is given as 90 degrees and must come out as exactly 1.5707963267948966; the percent
    // signs must survive as literal text. With both null arguments the text lands on layer "0".
    ASSERT_EQ(QVLDD::AddText(db, CString(L"50% of %s"), OdGePoint3d(1, 2, 3), 3.5, 90.0, 0.0, nullptr,
                             nullptr, &id),
              1);
    OdDbTextPtr text = id.safeOpenObject();
    EXPECT_EQ(Text(text->textString()), L"50% of %s");
    EXPECT_EQ(text->position(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(text->height(), 3.5);
    EXPECT_EQ(text->rotation(), 1.5707963267948966);
    EXPECT_EQ(text->oblique(), 0.0);
    EXPECT_EQ(Text(text->layer()), L"0");
    EXPECT_EQ(ModelSpaceIds(db), std::vector<OdDbObjectId>{id});
}

TEST(SingleLineText, RefusedValueFailsWithTheSdkReasonAndAddsNothing)
{
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    // A negative height is refused: AddText returns 0, records the SDK's reason, appends nothing,
    // and accepts a null id pointer.
    EXPECT_EQ(QVLDD::AddText(db, CString(L"x"), OdGePoint3d(), -1.0, 0.0, 0.0, nullptr, nullptr, nullptr), 0);
    EXPECT_NE(Text(QVLDD::GetError()), L"<untouched>");
    EXPECT_TRUE(ModelSpaceIds(db).empty());
}
} // namespace
