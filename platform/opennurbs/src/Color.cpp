/*
 * Packs four channels into one integer, each clamped to 0..255: red in the lowest byte, then
 * green, blue and alpha in the highest.
 */
#include "opennurbs/Color.h"

namespace
{
unsigned int Component(int value)
{
    return static_cast<unsigned int>(value < 0 ? 0 : (value > 255 ? 255 : value));
}
} // namespace

void ON_Color::SetRGBA(int red, int green, int blue, int alpha)
{
    m_color = Component(red) | (Component(green) << 8) | (Component(blue) << 16) | (Component(alpha) << 24);
}
