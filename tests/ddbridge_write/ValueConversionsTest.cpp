// Exact copies of points, vectors, point arrays and transformations between the two worlds.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "WriteTestSupport.h"

namespace
{
TEST(ValueConversions, PointsAndVectorsAreCopiedUnchanged)
{
    // The unset marker is copied as a plain number, not translated into anything else.
    const double unset = ON_UNSET_VALUE;
    // 1e-310 is subnormal and 1e300 is large; field-by-field exact comparison shows neither is
    // rounded.
    const ON_3dPoint points[] = {{0, 0, 0}, {1e-310, -2.5, 1e300}, {unset, unset, unset}};
    for (const ON_3dPoint& p : points)
    {
        const OdGePoint3d q = QVLDDOpenNURBS::GetOdGePoint3d(p);
        EXPECT_EQ(q.x, p.x);
        EXPECT_EQ(q.y, p.y);
        EXPECT_EQ(q.z, p.z);
        EXPECT_TRUE(QVLDDOpenNURBS::GetON_3dPoint(q) == p);
    }
    // -0.0 compares equal to 0.0 under EXPECT_EQ, so its sign is not what these checks see.
    const ON_3dVector vectors[] = {{0, 0, 0}, {3, 4, 12}, {unset, 0, -0.0}};
    for (const ON_3dVector& v : vectors)
    {
        const OdGeVector3d w = QVLDDOpenNURBS::GetOdGeVector3d(v);
        EXPECT_EQ(w.x, v.x);
        EXPECT_EQ(w.y, v.y);
        EXPECT_EQ(w.z, v.z);
        const ON_3dVector back = QVLDDOpenNURBS::GetON_3dVector(w);
        EXPECT_EQ(back.x, v.x);
        EXPECT_EQ(back.z, v.z);
    }
}

TEST(ValueConversions, PointArraysKeepOrderAndEmptiness)
{
    // Empty arrays map to empty arrays in both directions.
    EXPECT_EQ(QVLDDOpenNURBS::GetOdGePoint3dArray(ON_3dPointArray()).length(), 0u);
    EXPECT_EQ(QVLDDOpenNURBS::GetON_3dPointArray(OdGePoint3dArray()).Count(), 0);

    ON_3dPointArray points;
    for (int i = 0; i < 5; ++i)
        points.Append(ON_3dPoint(i, -i, 0.1 * i));
    const OdGePoint3dArray host = QVLDDOpenNURBS::GetOdGePoint3dArray(points);
    ASSERT_EQ(host.length(), 5u);
    // 0.1 * 3 is computed by the same expression as when the point was built, so exact equality
    // holds.
    EXPECT_EQ(host[3], OdGePoint3d(3, -3, 0.1 * 3));
    const ON_3dPointArray back = QVLDDOpenNURBS::GetON_3dPointArray(host);
    ASSERT_EQ(back.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(back[i] == points[i]);
}

TEST(ValueConversions, MatricesCopyAllSixteenValuesWithoutTransposing)
{
    ON_Xform xform(1.0);
    // The translation sits in the last column; finding it at matrix(r, 3) shows rows and columns
    // keep their places.
    xform.m_xform[0][3] = 1;
    xform.m_xform[1][3] = 2;
    xform.m_xform[2][3] = 3;
    const OdGeMatrix3d matrix = QVLDDOpenNURBS::GetOdGeMatrix3d(xform);
    EXPECT_EQ(matrix(0, 3), 1);
    EXPECT_EQ(matrix(1, 3), 2);
    EXPECT_EQ(matrix(2, 3), 3);
    EXPECT_EQ(matrix(3, 3), 1);
    // (3,3) = 1 and (3,0) = 0 come from the identity the transform started as.
    EXPECT_EQ(matrix(3, 0), 0);

    ON_Xform any;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            any.m_xform[r][c] = 10 * r + c + 0.25;
    const ON_Xform back = QVLDDOpenNURBS::GetON_Xform(QVLDDOpenNURBS::GetOdGeMatrix3d(any));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(back.m_xform[r][c], any.m_xform[r][c]) << r << "," << c;
}
} // namespace
