/*
 * Keeps a colour in one 32-bit value: the top byte holds the colour method and the low 24 bits
 * hold either a palette index or packed red, green and blue. A 256-entry palette, built once on
 * first use, turns an index into RGB for the channel getters, and lookUpACI searches it the other
 * way. Setters rewrite the whole value, so setting any single channel turns the colour into a true
 * colour.
 */
#include "drawing/CmColor.h"

#include <array>
#include <cmath>
#include <limits>

#include "drawing/OdError.h"

namespace
{
// Red lands in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so for channels of 0 to 255 the
// result fits the low 24 bits that kValueMask keeps.
OdUInt32 packRgb(int r, int g, int b)
{
    return static_cast<OdUInt32>(r) << 16 | static_cast<OdUInt32>(g) << 8 | static_cast<OdUInt32>(b);
}

// The standard palette: indexes 1 to 9 named colours; 10 to 249 are 24 hues 15 degrees apart,
// each at five brightness levels, full and half saturated; 250 to 255 are greys.
std::array<OdUInt32, 256> buildPalette()
{
    std::array<OdUInt32, 256> palette{};
    const OdUInt32 named[10] = {packRgb(0, 0, 0),      packRgb(255, 0, 0),     packRgb(255, 255, 0),
                                packRgb(0, 255, 0),    packRgb(0, 255, 255),   packRgb(0, 0, 255),
                                packRgb(255, 0, 255),  packRgb(255, 255, 255), packRgb(128, 128, 128),
                                packRgb(192, 192, 192)};
    for (int i = 0; i < 10; ++i)
        palette[static_cast<size_t>(i)] = named[i];
    const double levels[5] = {255.0, 165.0, 127.0, 76.0, 38.0};
    for (int index = 10; index < 250; ++index)
    {
        // Each hue takes ten consecutive indexes. Even variants are fully saturated and odd ones
        // half saturated, and each pair shares one of the five brightness levels. Index 11, for
        // example, is hue 0, variant 1: brightness 255 at half saturation.
        const int hueStep = (index - 10) / 10;
        const int variant = (index - 10) % 10;
        const double v = levels[variant / 2];
        const double s = (variant % 2 == 0) ? 1.0 : 0.5;
        // h is the hue in sixths of a turn, from 0 to 5.75 for the 24 hues. Its whole part picks
        // the sector of an HSV-to-RGB conversion, and f is the position inside that sector.
        const double h = hueStep * 15.0 / 60.0;
        const int sector = static_cast<int>(std::floor(h));
        const double f = h - sector;
        const double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
        double r = 0, g = 0, b = 0;
        switch (sector)
        {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
        }
        // Channels are floored, not rounded: index 11 gives p = t = 127.5, so it stores RGB (255,
        // 127, 127).
        palette[static_cast<size_t>(index)] =
            packRgb(static_cast<int>(std::floor(r)), static_cast<int>(std::floor(g)),
                    static_cast<int>(std::floor(b)));
    }
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
        palette[static_cast<size_t>(250 + i)] = packRgb(greys[i], greys[i], greys[i]);
    return palette;
}

const std::array<OdUInt32, 256>& palette()
{
    // A function-local static is initialised on the first call only, so the palette is built once
    // and shared by every lookup.
    static const std::array<OdUInt32, 256> table = buildPalette();
    return table;
}

constexpr OdUInt32 kValueMask = 0x00FFFFFF;
} // namespace

OdUInt32 OdCmEntityColor::lookUpRGB(OdUInt8 index)
{
    return palette()[index];
}

OdUInt8 OdCmEntityColor::lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    // Finds the nearest palette entry by squared RGB distance over indexes 1 to 255, so index 0 is
    // never returned. The strict comparison keeps the lowest index on a tie. The largest distance,
    // 3 × 255², fits easily in a long.
    int best = 1;
    long bestDistance = std::numeric_limits<long>::max();
    for (int i = 1; i < 256; ++i)
    {
        const OdUInt32 rgb = palette()[static_cast<size_t>(i)];
        const long dr = static_cast<long>((rgb >> 16) & 0xFF) - red;
        const long dg = static_cast<long>((rgb >> 8) & 0xFF) - green;
        const long db = static_cast<long>(rgb & 0xFF) - blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<OdUInt8>(best);
}

void OdCmEntityColor::setColorMethod(ColorMethod method)
{
    // Only the top byte changes. The index or RGB stored below is kept and is then read under the
    // new method.
    m_value = static_cast<OdUInt32>(method) << 24 | (m_value & kValueMask);
}

void OdCmEntityColor::setColorIndex(OdUInt16 index)
{
    // The by-block case clears the low bits, while the by-layer case also stores kACIbyLayer in
    // them. Any other index below 256 becomes a palette colour, and anything larger throws.
    if (index == kACIbyBlock)
        m_value = static_cast<OdUInt32>(kByBlock) << 24;
    else if (index == kACIbyLayer)
        m_value = static_cast<OdUInt32>(kByLayer) << 24 | kACIbyLayer;
    else if (index < 256)
        m_value = static_cast<OdUInt32>(kByACI) << 24 | index;
    else
        throw OdError(eInvalidInput);
}

OdUInt16 OdCmEntityColor::colorIndex() const
{
    switch (colorMethod())
    {
    case kByLayer:
        return kACIbyLayer;
    case kByBlock:
        return kACIbyBlock;
    case kByACI:
        return static_cast<OdUInt16>(m_value & 0xFF);
    case kByColor:
        // A true colour has no index of its own, so the nearest palette entry is returned; setRGB
        // followed by colorIndex need not give back the same colour.
        return lookUpACI(red(), green(), blue());
    case kForeground:
        return kACIforeground;
    default:
        return kACIforeground;
    }
}

void OdCmEntityColor::setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    m_value = static_cast<OdUInt32>(kByColor) << 24 | packRgb(red, green, blue);
}

// These setters go through setRGB, so a palette colour becomes a true colour that holds its
// palette RGB with one channel replaced.
void OdCmEntityColor::setRed(OdUInt8 red)
{
    setRGB(red, green(), blue());
}
void OdCmEntityColor::setGreen(OdUInt8 green)
{
    setRGB(red(), green, blue());
}
void OdCmEntityColor::setBlue(OdUInt8 blue)
{
    setRGB(red(), green(), blue);
}

OdUInt8 OdCmEntityColor::red() const
{
    // A palette colour takes its channels from the palette. Every other method reads them from the
    // low 24 bits as stored.
    const OdUInt32 rgb = isByACI() ? lookUpRGB(static_cast<OdUInt8>(m_value & 0xFF)) : m_value;
    return static_cast<OdUInt8>((rgb >> 16) & 0xFF);
}

OdUInt8 OdCmEntityColor::green() const
{
    const OdUInt32 rgb = isByACI() ? lookUpRGB(static_cast<OdUInt8>(m_value & 0xFF)) : m_value;
    return static_cast<OdUInt8>((rgb >> 8) & 0xFF);
}

OdUInt8 OdCmEntityColor::blue() const
{
    const OdUInt32 rgb = isByACI() ? lookUpRGB(static_cast<OdUInt8>(m_value & 0xFF)) : m_value;
    return static_cast<OdUInt8>(rgb & 0xFF);
}
