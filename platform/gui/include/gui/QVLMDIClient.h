#pragma once
// The client area of a multi-document frame, with a background colour or picture.
#include "framework/CWnd.h"
#include "framework/Geometry.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLMDIClient : public CWnd
{
public:
    enum DisplayModesEnum
    {
        DISPLAY_TILED = 0,
        DISPLAY_CENTERED = 1,
        DISPLAY_STRETCHED = 2,
    };

    QVLMDIClient();
    ~QVLMDIClient() override;

    // A BMP picture as background; its size comes from the file. FALSE when the file cannot be read
    // as one (the earlier picture stays).
    BOOL SetBitmap(const CString& fileName, int redraw = 1);
    void SetBkColor(unsigned long color, int redraw = 1);
    void SetDisplayMode(DisplayModesEnum mode, int redraw = 1);

    QVLGUI_INLINE unsigned long GetBkColor() const { return m_crBkColor; }
    QVLGUI_INLINE DisplayModesEnum GetDisplayMode() const { return m_eDisplayMode; }
    QVLGUI_INLINE const CString& GetFileName() const { return m_strFileName; }
    QVLGUI_INLINE const CPoint& GetOrigin() const { return m_ptOrigin; }
    QVLGUI_INLINE const CSize& GetImageSize() const { return m_sizeImage; }

    // Moves the picture; repaints (erasing) only when redraw is exactly 1 and the window exists.
    QVLGUI_INLINE void SetOrigin(int x, int y, int redraw = 1)
    {
        m_ptOrigin = CPoint(x, y);
        if (redraw == 1 && ::IsWindow(m_hWnd))
            InvalidateRect(nullptr, TRUE);
    }
    QVLGUI_INLINE void SetOrigin(const CPoint& point, int redraw = 1)
    {
        m_ptOrigin = point;
        if (redraw == 1 && ::IsWindow(m_hWnd))
            InvalidateRect(nullptr, TRUE);
    }

    QVLGUI_INLINE void SetAutoSaveRestore(int autoSaveRestore) { m_bAutoSaveRestore = autoSaveRestore; }
    QVLGUI_INLINE int GetAutoSaveRestore() const { return m_bAutoSaveRestore; }

private:
    void Redraw(int redraw);

    unsigned long m_crBkColor;
    DisplayModesEnum m_eDisplayMode;
    CString m_strFileName;
    CPoint m_ptOrigin;
    CSize m_sizeImage;
    int m_bAutoSaveRestore;
};
