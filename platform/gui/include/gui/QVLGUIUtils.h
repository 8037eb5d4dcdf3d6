#pragma once
// Small services of the GUI utility library.
#include "framework/CString.h"
#include "framework/WinTypes.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLGUIUtils
{
public:
    QVLGUI_INLINE QVLGUIUtils& operator=(const QVLGUIUtils&) { return *this; }

    // The about box: the product's name and version (the caption) in an information box owned by
    // *owner (none when owner is null).
    static void About(const CString& caption, HWND* owner);
};
