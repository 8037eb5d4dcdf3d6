// An entity's colour and layer as openNURBS attributes, back to a host colour, and the rule by
// which every converter fills the attributes.
#include "ReadFixtures.h"

using namespace readtest;

namespace
{
OdCmColor Rgb(int r, int g, int b)
{
    OdCmColor c;
    c.setRGB(static_cast<OdUInt8>(r), static_cast<OdUInt8>(g), static_cast<OdUInt8>(b));
    return c;
}
// Sets the colour by its index number.
OdCmColor Index(OdUInt16 index)
{
    OdCmColor c;
    c.setColorIndex(index);
    return c;
}
} // namespace

// Each colour method maps to a colour source plus an ON_Color, and is then read back with
// GetOdCmColor. kNone is treated like by layer: layer source and black.
TEST(Attributes, ColourMethodsGiveColourSourceAndColour)
{
    struct Case
    {
        const char* name;
        OdCmColor colour;
        ON::object_color_source source;
        ON_Color expected;
        int methodBack; // of GetOdCmColor on the result
    };
    const Case cases[] = {
        {"by layer", OdCmColor(OdCmEntityColor::kByLayer), ON::color_from_layer, ON_Color(0, 0, 0), 192},
        {"by block", OdCmColor(OdCmEntityColor::kByBlock), ON::color_from_parent, ON_Color(0, 0, 0), 193},
        {"by RGB", Rgb(10, 20, 30), ON::color_from_object, ON_Color(10, 20, 30), 194},
        {"by index 1 (red)", Index(1), ON::color_from_object, ON_Color(255, 0, 0), 194},
        {"another method", OdCmColor(OdCmEntityColor::kNone), ON::color_from_layer, ON_Color(0, 0, 0), 192},
    };
    TestDrawing drawing;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OdDbLinePtr line = drawing.add(MakeLine(P(0, 0), P(1, 0)));
        line->setColor(c.colour);
        const ON_3dmObjectAttributes attributes = QVLDDOpenNURBS::GetON_3dmObjectAttributes(line);
        EXPECT_EQ(attributes.ColorSource(), c.source);
        // Index 1 comes out as RGB 255,0,0 on the attributes.
        EXPECT_EQ(static_cast<unsigned int>(attributes.m_color), static_cast<unsigned int>(c.expected));

        const OdCmColor back = QVLDDOpenNURBS::GetOdCmColor(attributes);
        EXPECT_EQ(static_cast<int>(back.colorMethod()), c.methodBack);
        // The RGB values are only compared for the two rows coloured by the object.
        if (c.methodBack == 194)
        {
            EXPECT_EQ(back.red(), c.expected.Red());
            EXPECT_EQ(back.green(), c.expected.Green());
            EXPECT_EQ(back.blue(), c.expected.Blue());
        }
    }
}

// The layer name, percent signs included, goes to m_url. m_name stays empty and m_layer_index is
// 0.
TEST(Attributes, LayerNameGoesToTheUrlNeverToTheName)
{
    TestDrawing drawing;
    drawing.addLayer(L"Wände 50%s");
    OdDbCirclePtr onZero = drawing.add(MakeCircle(P(0, 0), 1.0));
    OdDbCirclePtr onNamed = drawing.add(MakeCircle(P(0, 0), 2.0));
    onNamed->setLayer(L"Wände 50%s");

    const ON_3dmObjectAttributes zero = QVLDDOpenNURBS::GetON_3dmObjectAttributes(onZero);
    EXPECT_EQ(zero.m_url, L"0");
    EXPECT_TRUE(zero.m_name.IsEmpty());
    EXPECT_EQ(zero.m_layer_index, 0);
    EXPECT_EQ(QVLDDOpenNURBS::GetON_3dmObjectAttributes(onNamed).m_url, L"Wände 50%s");
}

// The material colour source reads back as by layer, and its RGB value is dropped.
TEST(Attributes, MaterialSourceGivesByLayer)
{
    ON_3dmObjectAttributes attributes;
    attributes.SetColorSource(ON::color_from_material);
    attributes.m_color = ON_Color(1, 2, 3);
    EXPECT_EQ(QVLDDOpenNURBS::GetOdCmColor(attributes).colorMethod(), OdCmEntityColor::kByLayer);
}

// The converter rewrites the attributes as a whole: the old name is cleared and the layer index
// goes back to 0.
TEST(Attributes, ConvertersReplaceTheWholeAttributesOrReadNoneWhenNull)
{
    TestDrawing drawing;
    drawing.addLayer(L"Red");
    OdDbLinePtr line = drawing.add(MakeLine(P(0, 0), P(1, 0)));
    line->setLayer(L"Red");
    line->setColor(Rgb(200, 0, 0));

    ON_3dmObjectAttributes attributes;
    attributes.m_name = L"left over";
    attributes.m_layer_index = 7;
    ON_Line result;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbLine_To_ON_Line(line, result, &attributes), 1);
    EXPECT_EQ(attributes.m_url, L"Red");
    EXPECT_TRUE(attributes.m_name.IsEmpty());
    EXPECT_EQ(attributes.m_layer_index, 0);
    EXPECT_EQ(attributes.m_color.Red(), 200);

    // Outside a database the entity has no layer object; the geometry converts all the same.
    OdDbLinePtr loose = MakeLine(P(0, 0), P(2, 0));
    EXPECT_EQ(QVLDDOpenNURBS::OdDbLine_To_ON_Line(loose, result, nullptr), 1);
    EXPECT_EQ(result.to.x, 2.0);
}
