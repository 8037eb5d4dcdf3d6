/*
 * Shows the notice as a plain information message box with one OK button.
 */
#include "gui/QVLBalloon.h"

#include "framework/MessageBox.h"

QVLBalloon::QVLBalloon() = default;

void QVLBalloon::Show(HWND owner, const CString& title, const CString& text) const
{
    MessageBoxW(owner, text, title, MB_OK | MB_ICONINFORMATION);
}
