#include "gui/QVLGUIUtils.h"

#include "framework/MessageBox.h"

void QVLGUIUtils::About(const CString& caption, HWND* owner)
{
    // The caption carries the product's name and version, which is what the box says.
    MessageBoxW(owner ? *owner : nullptr, caption, caption, MB_OK | MB_ICONINFORMATION);
}
