/*
 * Records a splash picture's id, size and display time, and answers whether the splash counts as
 * visible; nothing is drawn here. Show restarts the timer and Hide ends it. A display time of 0
 * keeps the splash visible until Hide.
 */
#include "gui/QVLSplashScreen.h"

#include <chrono>
#include <cstdint>

namespace
{
// Milliseconds of a monotonic clock, cut to 32 bits, so IsVisible compares wrapped values.
std::uint32_t TickMilliseconds()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

QVLSplashScreen::QVLSplashScreen()
    : m_nBitmapId(0), m_nDisplayTime(0), m_nWidth(0), m_nHeight(0), m_nShownAt(0), m_bVisible(0)
{
}

void QVLSplashScreen::Show(UINT bitmapId, int width, int height, UINT milliseconds)
{
    m_nBitmapId = bitmapId;
    m_nWidth = width;
    m_nHeight = height;
    m_nDisplayTime = milliseconds;
    m_nShownAt = TickMilliseconds();
    m_bVisible = 1;
}

void QVLSplashScreen::Hide()
{
    m_bVisible = 0;
}

BOOL QVLSplashScreen::IsVisible() const
{
    if (!m_bVisible)
        return FALSE;
    // Unsigned difference: right across the 49-day wrap of the tick.
    return m_nDisplayTime == 0 || TickMilliseconds() - m_nShownAt < m_nDisplayTime ? TRUE : FALSE;
}
