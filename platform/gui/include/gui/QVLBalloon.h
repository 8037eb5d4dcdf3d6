#pragma once
// A balloon tip: a short notice pointing at a window.
#include "framework/CString.h"
#include "framework/WinTypes.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLBalloon
{
public:
    QVLBalloon();
    QVLGUI_INLINE QVLBalloon(const QVLBalloon&) {}
    QVLGUI_INLINE QVLBalloon& operator=(const QVLBalloon&) { return *this; }
    // Defined here so that the virtual table is emitted (and exported) by every module that builds
    // one; a balloon holds nothing to release.
    QVLGUI_INLINE virtual ~QVLBalloon() {}

    // Shows the notice (an information message through the framework), owned by `owner`.
    void Show(HWND owner, const CString& title, const CString& text) const;
};
