#pragma once
// A tool bar whose buttons can carry text labels and large or small icons.
#include "framework/CWnd.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLToolbar : public CWnd
{
public:
    enum TextOptions
    {
        toNone = -1,
        toTextLabels = 0,
        toTextOnRight = 1,
    };
    enum IconOptions
    {
        ioSmallIcons = 0,
        ioLargeIcons = 1,
    };

    QVLToolbar();
    ~QVLToolbar() override;

    void SetTextOptions(TextOptions options);
    void SetIconOptions(IconOptions options);
    QVLGUI_INLINE TextOptions GetTextOptions() const { return m_eTextOptions; }
    QVLGUI_INLINE IconOptions GetIconOptions() const { return m_eIconOptions; }

    // Takes the button bitmap from a resource: a name, or a 16-bit id in the resource-name form.
    // FALSE for a null name or id 0.
    BOOL LoadBitmapW(const wchar_t* resourceName);
    QVLGUI_INLINE BOOL LoadBitmapW(UINT id) { return LoadBitmapW(MAKEINTRESOURCEW(id)); }
    // The bitmap resource taken: its name, or "#id"; empty before the first load.
    CString GetBitmapResource() const;

protected:
    QVLGUI_INLINE BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }

private:
    TextOptions m_eTextOptions;
    IconOptions m_eIconOptions;
    CString m_strBitmap;
};
