/*
 * Tests reset and copy of openNURBS object attributes and text entities: defaults after
 * construction, assignment that overwrites every field, Default() and Create() returning objects
 * to their first state, and SetHeight refusing heights that are too small.
 */
#include <gtest/gtest.h>

#include "opennurbs.h"

TEST(ObjectAttributes, DefaultAndCopyReplaceEverything)
{
    ON_3dmObjectAttributes a;
    EXPECT_EQ(a.ColorSource(), ON::color_from_layer);
    EXPECT_EQ(a.m_color, ON_Color(0, 0, 0));
    EXPECT_EQ(a.m_layer_index, 0);
    EXPECT_EQ(a.m_uuid, ON_nil_uuid);

    a.SetColorSource(ON::color_from_object);
    a.m_color = ON_Color(10, 20, 30);
    a.m_url = L"Layer 1";
    a.m_name = L"name";
    ON_3dmObjectAttributes b;
    b.m_layer_index = 5;
    // Assignment replaces every field, so b's layer index 5 goes back to a's 0.
    b = a;
    EXPECT_EQ(b.ColorSource(), ON::color_from_object);
    EXPECT_EQ(b.m_url, L"Layer 1");
    EXPECT_EQ(b.m_layer_index, 0);

    a.Default();
    EXPECT_EQ(a.ColorSource(), ON::color_from_layer);
    EXPECT_TRUE(a.m_url.IsEmpty());
    EXPECT_TRUE(a.m_name.IsEmpty());
    EXPECT_EQ(static_cast<int>(ON::color_from_parent), 3);
    // A value outside the enumeration maps to color_from_layer.
    EXPECT_EQ(ON::ObjectColorSource(9), ON::color_from_layer);
}

TEST(TextEntity, ResetHeightAndPoints)
{
    ON_TextEntity2 text;
    text.SetUserText(L"old");
    // Setting point 2 makes three points; points 0 and 1 are left at (0, 0).
    text.SetPoint(2, ON_2dPoint(4, 5));
    text.SetPlane(ON_Plane(ON_3dPoint(1, 1, 1), ON_xaxis));
    text.SetHeight(7.0);
    EXPECT_EQ(text.PointCount(), 3);
    EXPECT_EQ(text.Point(0), ON_2dPoint(0, 0));

    text.Create();
    EXPECT_TRUE(text.UserText().IsEmpty());
    EXPECT_EQ(text.PointCount(), 0);
    EXPECT_EQ(text.Point(0), ON_2dPoint(0, 0)); // no point: origin of the plane
    EXPECT_EQ(text.Plane().zaxis, ON_zaxis);
    EXPECT_EQ(text.Height(), 1.0);
    EXPECT_EQ(text.Type(), ON::dtNothing);
    // Neither this call nor the next changes the height: 0 and 1e-8 are both rejected, leaving
    // 1.0.
    text.SetHeight(0.0);
    text.SetHeight(1.0e-8); // not above the single-precision epsilon
    EXPECT_EQ(text.Height(), 1.0);
    text.SetHeight(2.5);
    EXPECT_EQ(text.Height(), 2.5);

    ON_TextEntity older;
    older.SetUserText(L"A\nB");
    older.m_height = 0.0;
    // Create on ON_TextEntity clears both texts but leaves the m_height of 0.0 set just before.
    older.Create();
    EXPECT_TRUE(older.UserText().IsEmpty());
    EXPECT_TRUE(older.DefaultText().IsEmpty());
    EXPECT_EQ(older.Height(), 0.0); // the height is the text entity's own

    // A copy carries the height set last.
    const ON_TextEntity2 copy = text;
    EXPECT_EQ(copy.Height(), 2.5);
}
