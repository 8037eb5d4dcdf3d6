#pragma once
// A framework window: a handle plus the object that works on it. Windows here have no pixels;
// they hold what the system reads and writes (text, style, enabled and check state, list items,
// pending repaint), so that a dialog runs its whole road (creation, data exchange, messages,
// closing) as it would on screen and tests can read what it shows.
#include "framework/CCmdTarget.h"
#include "framework/CString.h"
#include "framework/Geometry.h"

class FRAMEWORK_API CWnd : public CCmdTarget
{
public:
    CWnd() = default;
    // Destroys the window when this object is the one that owns it.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object for a handle: the owning object when there is one, otherwise a temporary one
    // that lives as long as the window; null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    // The owning object only; null when the handle has none.
    static CWnd* FromHandlePermanent(HWND hWnd);

    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL Attach(HWND hWnd);
    HWND Detach();

    // A top-level window (parent null) or a child window; used by hosts for their main window.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, UINT id);
    BOOL DestroyWindow();
    BOOL IsWindow() const;

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    DWORD GetStyle() const;

    // Returns nonzero when the window was disabled before the call.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    // Returns nonzero when the window was visible before the call.
    BOOL ShowWindow(int showCommand);
    BOOL IsWindowVisible() const;

    void SetWindowText(LPCWSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;

    // Marks the window for repainting (rect null: all of it), erasing the background when asked.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    // Nonzero while a repaint is pending; `erase` (when given) says whether it erases.
    BOOL GetUpdateRect(RECT* rect, BOOL* erase = nullptr) const;
    // Carries out a pending repaint.
    void UpdateWindow();

    HWND m_hWnd = nullptr;

protected:
    // A notification that a child control sends to its parent, offered to the child first.
    // The framework reflects nothing by itself: FALSE, the parent handles it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};

// Nonzero when the handle names a window that exists.
FRAMEWORK_API BOOL IsWindow(HWND hWnd);
