/*
 * Hands out the address of the main window's handle member, not a copy of the handle.
 */
#include "OwnerWindow.h"

#include "framework/CWinThread.h"
#include "framework/CWnd.h"

namespace tarvex
{
HWND* OwnerWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? &main->m_hWnd : nullptr;
}
} // namespace tarvex
