/*
 * Tests openNURBS arrays. ON_SimpleArray is checked for kept and freed memory, geometric growth,
 * appending its own elements, insert, remove and move. ON_ClassArray is checked with Tracked,
 * whose live count shows every element constructed and destroyed exactly once.
 */
#include <gtest/gtest.h>

#include "opennurbs.h"

namespace
{
// Counts live objects so that leaks and double destruction show up.
struct Tracked
{
    // Up with each constructor and down with each destructor; a test resets it to 0 first and
    // expects 0 at the end.
    static int live;
    int value = 0;
    Tracked() { ++live; }
    explicit Tracked(int v) : value(v) { ++live; }
    Tracked(const Tracked& o) : value(o.value) { ++live; }
    // A move still makes a new object, so it counts; the moved-from object is destroyed later and
    // takes its count back off.
    Tracked(Tracked&& o) noexcept : value(o.value) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked() { --live; }
};
int Tracked::live = 0;
} // namespace

TEST(SimpleArray, EmptyKeepsMemoryDestroyReleasesIt)
{
    ON_3dPointArray points;
    for (int i = 0; i < 10; ++i)
        points.Append(ON_3dPoint(i, 0, 0));
    const int capacity = points.Capacity();
    ASSERT_GE(capacity, 10);

    // Empty only sets the count to zero; the buffer stays allocated.
    points.Empty();
    EXPECT_EQ(points.Count(), 0);
    EXPECT_EQ(points.Capacity(), capacity);
    EXPECT_NE(points.Array(), nullptr);

    points.Destroy();
    EXPECT_EQ(points.Count(), 0);
    EXPECT_EQ(points.Capacity(), 0);
    EXPECT_EQ(points.Array(), nullptr);
}

TEST(SimpleArray, GrowthIsGeometric)
{
    ON_SimpleArray<ON_MeshFace> faces;
    int reallocations = 0;
    const ON_MeshFace* buffer = nullptr;
    for (int i = 0; i < 100000; ++i)
    {
        ON_MeshFace f;
        f.vi[0] = i;
        faces.Append(f);
        // A changed buffer address is counted as one reallocation.
        if (faces.Array() != buffer)
            ++reallocations, buffer = faces.Array();
    }
    EXPECT_EQ(faces.Count(), 100000);
    EXPECT_EQ(faces[99999].vi[0], 99999);
    EXPECT_LE(reallocations, 20); // log2(100000) ~ 17 doublings
}

TEST(SimpleArray, AppendOfOwnElementSurvivesRegrowth)
{
    ON_3dPointArray points;
    points.Append(ON_3dPoint(1, 2, 3));
    // points[0] is a reference into the array's own buffer, which Append may reallocate while
    // copying from it.
    for (int i = 0; i < 40; ++i)
        points.Append(points[0]);
    for (int i = 0; i < points.Count(); ++i)
        ASSERT_EQ(points[i], ON_3dPoint(1, 2, 3)) << i;
    // The whole array is appended to itself: 41 elements become 82.
    points.Append(points.Count(), points.Array());
    EXPECT_EQ(points.Count(), 82);
    EXPECT_EQ(points[81], ON_3dPoint(1, 2, 3));
}

TEST(SimpleArray, InsertRemoveAtAndCounts)
{
    ON_SimpleArray<int> a;
    for (int i = 0; i < 5; ++i)
        a.Append(i);
    // Traced: 0 1 2 3 4, then 100 0 1 2 3 4, then 200 at index 6 (the end), then Remove(3) drops
    // the 2.
    a.Insert(0, 100);
    a.Insert(6, 200);
    a.Remove(3);
    const int expected[] = {100, 0, 1, 3, 4, 200};
    ASSERT_EQ(a.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a[i], expected[i]);
    EXPECT_EQ(a.At(6), nullptr);
    EXPECT_EQ(a.At(-1), nullptr);
    a.SetCount(8);
    EXPECT_EQ(a[7], 0); // new elements are zeroed
    // A capacity below the count cuts the count to it, keeping 100 and 0.
    a.SetCapacity(2);
    EXPECT_EQ(a.Count(), 2);
    ON_SimpleArray<int> moved(std::move(a));
    EXPECT_EQ(moved.Count(), 2);
    // The moved-from array is left with no elements and no buffer.
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
}

TEST(ClassArray, ConstructsCopiesAndDestroysEveryElementOnce)
{
    Tracked::live = 0;
    {
        ON_ClassArray<Tracked> a;
        for (int i = 0; i < 50; ++i)
            a.Append(Tracked(i));
        // Fifty elements, plus a copy of a[0] (value 0) appended while the array may regrow, plus
        // -1 inserted at 1, minus the old a[0]: 51, with -1 first and the copied 0 last.
        a.Append(a[0]); // own element while growing
        a.Insert(1, Tracked(-1));
        a.Remove(0);
        EXPECT_EQ(a.Count(), 51);
        EXPECT_EQ(a[0].value, -1);
        EXPECT_EQ(a[50].value, 0);
        EXPECT_EQ(Tracked::live, 51);

        // The copy constructs its own 51 elements; Empty destroys them but keeps the buffer.
        ON_ClassArray<Tracked> copy(a);
        EXPECT_EQ(Tracked::live, 102);
        copy.Empty();
        EXPECT_EQ(Tracked::live, 51);
        EXPECT_GT(copy.Capacity(), 0);
        copy.Destroy();
        EXPECT_EQ(copy.Capacity(), 0);

        // Shrinking destroys the 48 elements beyond the third.
        a.SetCount(3);
        EXPECT_EQ(Tracked::live, 3);
        a.AppendNew().value = 7;
        EXPECT_EQ(a[3].value, 7);
        // The move hands over the buffer without making elements, so the count stays 4 until both
        // arrays leave scope.
        ON_ClassArray<Tracked> moved = std::move(a);
        EXPECT_EQ(Tracked::live, 4);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(ClassArray, HoldsCurvesAndMeshesByValue)
{
    ON_ClassArray<ON_NurbsCurve> curves;
    const ON_3dPoint pts[3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    for (int i = 0; i < 20; ++i)
    {
        ON_NurbsCurve c;
        ASSERT_TRUE(c.CreateClampedUniformNurbs(3, 3, 3, pts, 1.0));
        curves.Append(c);
    }
    // The copy must own its control points: separate m_cv buffers that stay valid after the source
    // is destroyed.
    ON_ClassArray<ON_NurbsCurve> copy = curves;
    curves.Destroy();
    ASSERT_EQ(copy.Count(), 20);
    EXPECT_NE(copy[0].m_cv, copy[1].m_cv);
    // Three control points at order 3 with knot spacing 1 give knots 0 0 1 1 and domain [0, 1]; a
    // clamped curve ends on its last control point.
    EXPECT_EQ(copy[19].PointAt(1.0), ON_3dPoint(2, 0, 0));
}
