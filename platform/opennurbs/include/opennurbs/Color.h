#pragma once
// A colour as one 32-bit value: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31
// (the Windows RGB layout).
#include "opennurbs/Export.h"

class ON_CLASS ON_Color
{
public:
    ON_Color() = default;
    ON_Color(unsigned int argb) : m_color(argb) {}
    ON_Color(int red, int green, int blue, int alpha = 0) { SetRGBA(red, green, blue, alpha); }

    operator unsigned int() const { return m_color; }
    int Red() const { return static_cast<int>(m_color & 0xFFu); }
    int Green() const { return static_cast<int>((m_color >> 8) & 0xFFu); }
    int Blue() const { return static_cast<int>((m_color >> 16) & 0xFFu); }
    int Alpha() const { return static_cast<int>((m_color >> 24) & 0xFFu); }
    // Each component is clamped to 0 .. 255.
    void SetRGB(int red, int green, int blue) { SetRGBA(red, green, blue, 0); }
    void SetRGBA(int red, int green, int blue, int alpha);
    bool operator==(const ON_Color& o) const { return m_color == o.m_color; }
    bool operator!=(const ON_Color& o) const { return m_color != o.m_color; }

private:
    unsigned int m_color = 0; // black
};
