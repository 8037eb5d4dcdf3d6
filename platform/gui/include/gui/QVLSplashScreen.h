#pragma once
// A picture shown while a program starts, for a while or until hidden.
#include "framework/WinTypes.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLSplashScreen
{
public:
    QVLSplashScreen();
    QVLGUI_INLINE QVLSplashScreen(const QVLSplashScreen& other)
        : m_nBitmapId(other.m_nBitmapId), m_nDisplayTime(other.m_nDisplayTime), m_nWidth(other.m_nWidth),
          m_nHeight(other.m_nHeight), m_nShownAt(other.m_nShownAt), m_bVisible(other.m_bVisible)
    {
    }
    QVLGUI_INLINE QVLSplashScreen& operator=(const QVLSplashScreen& other)
    {
        m_nBitmapId = other.m_nBitmapId;
        m_nDisplayTime = other.m_nDisplayTime;
        m_nWidth = other.m_nWidth;
        m_nHeight = other.m_nHeight;
        m_nShownAt = other.m_nShownAt;
        m_bVisible = other.m_bVisible;
        return *this;
    }
    // Defined here so that the virtual table is emitted (and exported) by every module that builds
    // one; the library's Hide does the work.
    QVLGUI_INLINE virtual ~QVLSplashScreen() { Hide(); }

    // Shows bitmap `bitmapId` of `width` x `height` for `milliseconds` (0: until hidden).
    void Show(UINT bitmapId, int width, int height, UINT milliseconds);
    void Hide();
    // TRUE while shown and its time has not run out.
    BOOL IsVisible() const;
    UINT GetBitmapId() const { return m_nBitmapId; }

private:
    UINT m_nBitmapId;
    UINT m_nDisplayTime; // milliseconds, 0 for no limit
    int m_nWidth;
    int m_nHeight;
    UINT m_nShownAt; // a 32-bit millisecond tick, compared with wrap-around
    int m_bVisible;
};
