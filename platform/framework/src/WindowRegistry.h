#pragma once
// The windows that exist, by handle. Internal to the framework library.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/DialogTemplate.h"
#include "framework/WinTypes.h"

class CWnd;

namespace framework
{
struct WindowRecord
{
    HWND handle = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> children;      // in creation order
    CWnd* owner = nullptr;           // the object that owns the window
    std::unique_ptr<CWnd> temporary; // made by CWnd::FromHandle when there is no owner

    ControlClass controlClass = ControlClass::Static;
    bool isControl = false;
    int id = 0;
    std::wstring text;
    DWORD style = 0;
    bool enabled = true;
    bool visible = true;
    int check = 0;
    std::vector<std::wstring> items;
    int selection = -1;

    bool repaintPending = false;
    bool eraseOnRepaint = false;
};

// One lock for all windows; recursive because destroying a window destroys objects that look
// windows up again.
std::recursive_mutex& WindowLock();

HWND CreateWindowRecord(WindowRecord record);
// Null when the handle names no window. Hold WindowLock() while using the pointer.
WindowRecord* FindWindowRecord(HWND handle);
// Destroys the window and its children (children first); owners are detached, temporaries deleted.
void DestroyWindowRecord(HWND handle);
} // namespace framework
