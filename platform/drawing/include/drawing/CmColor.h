#pragma once
// Colours of entities and layers: a colour method (by layer, by block, by RGB value, by colour
// index) and its value, packed into 32 bits.
#include "drawing/DrawingExport.h"
#include "drawing/OdTypes.h"

class DRAWING_API OdCmEntityColor
{
public:
    enum ColorMethod
    {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByColor = 0xC2,
        kByACI = 0xC3,
        kByPen = 0xC4,
        kForeground = 0xC5,
        kByDgnIndex = 0xC7,
        kNone = 0xC8
    };
    enum ACIcolorMethod
    {
        kACIbyBlock = 0,
        kACIRed = 1,
        kACIYellow = 2,
        kACIGreen = 3,
        kACICyan = 4,
        kACIBlue = 5,
        kACIMagenta = 6,
        kACIforeground = 7,
        kACIbyLayer = 256
    };

    OdCmEntityColor() = default;
    explicit OdCmEntityColor(ColorMethod method) : m_value(static_cast<OdUInt32>(method) << 24) {}
    OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { setRGB(red, green, blue); }

    ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_value >> 24); }
    // Changing the method keeps the value: a colour index stays, an RGB value stays.
    void setColorMethod(ColorMethod method);
    bool isByLayer() const { return colorMethod() == kByLayer; }
    bool isByBlock() const { return colorMethod() == kByBlock; }
    bool isByColor() const { return colorMethod() == kByColor; }
    bool isByACI() const { return colorMethod() == kByACI; }
    bool isNone() const { return colorMethod() == kNone; }

    // 0 gives by block, 256 by layer, 1 to 255 a colour index; other values raise
    // OdError(eInvalidInput).
    void setColorIndex(OdUInt16 index);
    // 256 by layer, 0 by block, the index by colour index, the nearest index for an RGB value.
    OdUInt16 colorIndex() const;
    void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
    void setRed(OdUInt8 red);
    void setGreen(OdUInt8 green);
    void setBlue(OdUInt8 blue);
    // For a colour index, the index's colour in the standard palette.
    OdUInt8 red() const;
    OdUInt8 green() const;
    OdUInt8 blue() const;

    OdUInt32 color() const { return m_value; }
    void setColor(OdUInt32 value) { m_value = value; }

    // The standard palette: 0x00RRGGBB of a colour index 0 to 255.
    static OdUInt32 lookUpRGB(OdUInt8 index);
    // The palette index 1 to 255 nearest to an RGB value.
    static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

    bool operator==(const OdCmEntityColor& other) const { return m_value == other.m_value; }
    bool operator!=(const OdCmEntityColor& other) const { return m_value != other.m_value; }

private:
    OdUInt32 m_value = static_cast<OdUInt32>(kByLayer) << 24 | kACIbyLayer;
};

// The colour value of the SDK's interfaces; a default colour is by layer.
class DRAWING_API OdCmColor : public OdCmEntityColor
{
public:
    OdCmColor() = default;
    OdCmColor(const OdCmEntityColor& color) : OdCmEntityColor(color) {}
    explicit OdCmColor(ColorMethod method) : OdCmEntityColor(method) {}
    const OdCmEntityColor& entityColor() const { return *this; }
};
