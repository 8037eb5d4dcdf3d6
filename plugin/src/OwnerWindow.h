#pragma once
#include "framework/WinTypes.h"

namespace tarvex
{
// The window that owns the commands' dialogs and message boxes: a pointer to the handle of the
// current thread's main window, or null when the thread has no framework thread object or no main
// window (a host in batch mode).
HWND* OwnerWindow();
// The handle behind an owner pointer, null for none.
inline HWND OwnerHandle(HWND* owner)
{
    return owner ? *owner : nullptr;
}
} // namespace tarvex
