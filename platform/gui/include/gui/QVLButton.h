/*
 * A push button that stores its tool tip text; the two version getters are defined here, so
 * modules linking the inline exports emit them.
 */
#pragma once
// A push button with a tool tip.
#include "framework/Controls.h"
#include "gui/GuiExport.h"

class QVLGUI_API QVLButton : public CButton
{
public:
    QVLButton();
    ~QVLButton() override;

    QVLGUI_INLINE static short GetVersionI() { return 39; }
    QVLGUI_INLINE static const wchar_t* GetVersionC() { return L"3.9"; }

    void SetTooltipText(const CString& text);
    CString GetTooltipText() const;

private:
    CString m_strTooltip;
};
