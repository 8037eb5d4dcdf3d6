// Hatches as lines and single-line texts as openNURBS text entities.
#include <cmath>

#include "ReadFixtures.h"

using namespace readtest;

// The curve form adds to its array and the line form replaces its array. Both forms are checked
// against the host's own explosion of the same hatch.
TEST(ReadHatches, LineCurvesAreAppendedLinesReplaced)
{
    // Horizontal pattern lines 1 apart across a square of 3.5: y = 0 .. 3, four lines
    // (or three when the boundary line at y = 0 is left out).
    OdDbHatchPtr hatch = MakeLineHatch(3.5, 0.0, 1.0);
    OdRxObjectPtrArray expected;
    ASSERT_EQ(hatch->explode(expected), eOk);
    const int pieces = static_cast<int>(expected.length());
    ASSERT_GE(pieces, 3);

    ON_ClassArray<ON_LineCurve> curves;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbHatch_To_ON_LineCurve(hatch, curves, nullptr), 1);
    // Reading the same hatch a second time adds its pieces again, so the array ends at twice the
    // piece count.
    ASSERT_EQ(QVLDDOpenNURBS::OdDbHatch_To_ON_LineCurve(hatch, curves, nullptr), 1);
    EXPECT_EQ(curves.Count(), 2 * pieces);
    for (int i = 0; i < curves.Count(); ++i)
    {
        EXPECT_NEAR(curves[i].m_line.from.y, curves[i].m_line.to.y, 1e-12); // horizontal
        // Each pattern line is horizontal and spans the square's full width of 3.5.
        EXPECT_NEAR(curves[i].m_line.Length(), 3.5, 1e-9);
    }

    ON_ClassArray<ON_Line> lines;
    // Two marker lines that cannot come from the hatch. They show that the line form drops what
    // the array held before.
    lines.Append(ON_Line(ON_3dPoint(9, 9, 9), ON_3dPoint(8, 8, 8)));
    lines.Append(ON_Line(ON_3dPoint(9, 9, 9), ON_3dPoint(8, 8, 8)));
    ASSERT_EQ(QVLDDOpenNURBS::OdDbHatch_To_ON_Line(hatch, lines, nullptr), 1);
    EXPECT_EQ(lines.Count(), pieces);
    // Both forms give the pieces in the same order, so the first segments match exactly.
    EXPECT_TRUE(PointsNear(lines[0].from, curves[0].m_line.from, 0.0));
}

TEST(ReadHatches, Failures)
{
    ErrorTextGuard guard;
    ON_ClassArray<ON_LineCurve> curves;
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(9, 9, 9), ON_3dPoint(8, 8, 8)));

    // A solid fill has no lines to explode into.
    EXPECT_EQ(QVLDDOpenNURBS::OdDbHatch_To_ON_LineCurve(MakeSolidHatch(2.0), curves, nullptr), 0);
    // When the explode fails, nothing is added to the curve array.
    EXPECT_EQ(ErrorText(), L"Unable to explode HATCH object");
    EXPECT_EQ(curves.Count(), 0);

    OdDbHatchPtr mixed = Adopt<OdDbHatch>(new ExplodesToLineThenCircle<OdDbHatch>);
    // The error text is cleared so that the next check sees only a message set by this call.
    QVLDDOpenNURBS::SetError(CString(L""));
    EXPECT_EQ(QVLDDOpenNURBS::OdDbHatch_To_ON_LineCurve(mixed, curves, nullptr), 0);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(curves.Count(), 1); // the line before the circle stays
    // The line form fails on the same hatch and leaves its array with the single marker line,
    // unchanged.
    EXPECT_EQ(QVLDDOpenNURBS::OdDbHatch_To_ON_Line(mixed, lines, nullptr), 0);
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines[0].from.x, 9.0);
}

TEST(ReadTexts, TextKeepsStringHeightAndPlane)
{
    // The target starts with old text, a point and a plane. The checks below show that the reader
    // overwrites or clears all of them.
    ON_TextEntity2 text2;
    text2.SetUserText(L"old");
    text2.SetPoint(0, ON_2dPoint(4, 4));
    text2.SetPlane(ON_Plane(ON_3dPoint(5, 5, 5), ON_3dVector(1, 0, 0)));
    ON_TextEntity text;
    ON_3dmObjectAttributes attributes;
    OdDbTextPtr entity = MakeText(L"ABC €", P(10, 20, 0), 2.5);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbText_To_ON_TextEntity2(entity, text2, &attributes), 1);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbText_To_ON_TextEntity(entity, text, nullptr), 1);
    for (const ON_wString* userText : {&text2.UserText(), &text.UserText()})
        EXPECT_EQ(*userText, L"ABC €");
    // The older text class gets only the user text; its default text stays empty.
    EXPECT_TRUE(text.DefaultText().IsEmpty());
    // The points set before the call are gone after it.
    EXPECT_EQ(text2.PointCount(), 0);
    EXPECT_EQ(text2.Height(), 2.5);
    EXPECT_EQ(text.Height(), 2.5);
    EXPECT_TRUE(PointsNear(text2.Plane().origin, ON_3dPoint(10, 20, 0), 0.0));
    EXPECT_TRUE(PointsNear(ON_3dPoint(text2.Plane().zaxis), ON_3dPoint(0, 0, 1), 0.0));
    EXPECT_TRUE(PointsNear(ON_3dPoint(text2.Plane().xaxis), ON_3dPoint(1, 0, 0), 0.0));
    // The attributes report layer "0", the layer of the built entity.
    EXPECT_EQ(attributes.m_url, L"0");
}

TEST(ReadTexts, RotationTurnsTheReadingDirection)
{
    // A rotation of π/6 (30°) turns the plane's x axis to (cos, sin, 0). The y axis stays
    // perpendicular to it within that plane, and the normal stays at +z.
    const double angle = ON_PI / 6;
    ON_TextEntity2 text;
    ASSERT_EQ(
        QVLDDOpenNURBS::OdDbText_To_ON_TextEntity2(MakeText(L"R", P(1, 2, 3), 1.0, angle), text, nullptr), 1);
    const ON_Plane& plane = text.Plane();
    EXPECT_TRUE(PointsNear(ON_3dPoint(plane.xaxis), ON_3dPoint(std::cos(angle), std::sin(angle), 0), 1e-15));
    EXPECT_TRUE(PointsNear(ON_3dPoint(plane.yaxis), ON_3dPoint(-std::sin(angle), std::cos(angle), 0), 1e-15));
    EXPECT_TRUE(PointsNear(ON_3dPoint(plane.zaxis), ON_3dPoint(0, 0, 1), 0.0));
    EXPECT_TRUE(plane.IsValid());
}

TEST(ReadTexts, HeightZeroKeepsTheResetHeightInTheNewerClass)
{
    OdDbTextPtr entity = MakeText(L"flat", P(0, 0), 0.0);
    ON_TextEntity2 text2;
    ON_TextEntity text;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbText_To_ON_TextEntity2(entity, text2, nullptr), 1);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbText_To_ON_TextEntity(entity, text, nullptr), 1);
    // For height 0, the newer class ends with height 1.0. The older class takes the 0 as read.
    EXPECT_EQ(text2.Height(), 1.0);
    EXPECT_EQ(text.Height(), 0.0);
}
