/*
 * Window objects are thin views over records in a shared registry keyed by HWND, and all window
 * state lives in the record. Each method takes the recursive window lock, looks up its record, and
 * does nothing or returns 0, FALSE or nullptr when the handle names none. A record has at most one
 * owning object, set by Attach. FromHandle hands out a kept temporary object for unowned records
 * and for handles unknown to the registry. The lock is recursive because methods call one another
 * while holding it, such as GetDlgItem calling FromHandle.
 */
#include "framework/CWnd.h"

#include <mutex>
#include <unordered_map>

#include "WindowRegistry.h"

using framework::FindWindowRecord;
using framework::WindowLock;
using framework::WindowRecord;

namespace
{
// Objects for handles that name no window of ours: made on first use and kept, so that a caller
// may hold the pointer it was given for as long as the process runs.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& ForeignTemporaries()
{
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> objects;
    return objects;
}
} // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // Only the owning object destroys its window; temporaries and objects whose window is already
    // gone leave the registry alone.
    if (!m_hWnd)
        return;
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    if (record && record->owner == this)
        DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    if (WindowRecord* record = FindWindowRecord(hWnd))
    {
        // The owner is returned first, then the record's own temporary. Only handles with no
        // record fall to the map below.
        if (record->owner)
            return record->owner;
        if (!record->temporary)
        {
            record->temporary = std::make_unique<CWnd>();
            record->temporary->m_hWnd = hWnd;
        }
        return record->temporary.get();
    }
    // The map's subscript inserts an empty slot for a new handle, which is filled once and then
    // reused.
    auto& foreign = ForeignTemporaries()[hWnd];
    if (!foreign)
    {
        foreign = std::make_unique<CWnd>();
        foreign->m_hWnd = hWnd;
    }
    return foreign.get();
}

// Makes no temporaries: unowned or unknown handles give nullptr.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(hWnd);
    return record ? record->owner : nullptr;
}

BOOL CWnd::Attach(HWND hWnd)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(hWnd);
    // Fails when the handle has no record, another object already owns it, or this object already
    // holds a window.
    if (!record || record->owner || m_hWnd)
        return FALSE;
    record->owner = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    HWND hWnd = m_hWnd;
    // Ownership is released only if this object holds it. The old handle is returned even when its
    // record is gone.
    if (WindowRecord* record = FindWindowRecord(hWnd))
        if (record->owner == this)
            record->owner = nullptr;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, UINT id)
{
    if (m_hWnd)
        return FALSE;
    WindowRecord record;
    record.parent = parent;
    record.id = static_cast<int>(id);
    record.text = windowName ? windowName : L"";
    record.style = style;
    // The disabled and visible style bits set the initial flags, as in CDialog::DoModal.
    record.enabled = (style & 0x08000000UL) == 0;
    record.visible = (style & 0x10000000UL) != 0;
    // The lock is taken before the parent check, so the parent cannot be destroyed between the
    // check and the creation of its child.
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    if (parent && !FindWindowRecord(parent))
        return FALSE;
    HWND hWnd = framework::CreateWindowRecord(std::move(record));
    return Attach(hWnd);
}

BOOL CWnd::DestroyWindow()
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    if (!m_hWnd || !FindWindowRecord(m_hWnd))
        return FALSE;
    framework::DestroyWindowRecord(m_hWnd);
    m_hWnd = nullptr;
    return TRUE;
}

BOOL CWnd::IsWindow() const
{
    return ::IsWindow(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    if (!record)
        return nullptr;
    // Children are searched in creation order and the first matching id wins; the result is the
    // owner or a temporary from FromHandle.
    for (HWND child : record->children)
        if (WindowRecord* c = FindWindowRecord(child); c && c->id == id)
            return FromHandle(child);
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    return record ? record->id : 0;
}

CWnd* CWnd::GetParent() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    // A record with no parent passes null, which FromHandle turns into nullptr.
    return record ? FromHandle(record->parent) : nullptr;
}

DWORD CWnd::GetStyle() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    return record ? record->style : 0;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    if (!record)
        return FALSE;
    // Returns whether the window was disabled before, not whether the call changed anything.
    BOOL wasDisabled = record->enabled ? FALSE : TRUE;
    record->enabled = enable != FALSE;
    // The disabled style bit is kept in step with the flag, so GetStyle agrees with
    // IsWindowEnabled.
    if (record->enabled)
        record->style &= ~0x08000000UL;
    else
        record->style |= 0x08000000UL;
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    return record && record->enabled ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int showCommand)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    if (!record)
        return FALSE;
    // Returns the previous visibility.
    BOOL wasVisible = record->visible ? TRUE : FALSE;
    record->visible = showCommand != 0; // SW_HIDE is the only command that hides
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    return record && record->visible ? TRUE : FALSE;
}

void CWnd::SetWindowText(LPCWSTR text)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    if (WindowRecord* record = FindWindowRecord(m_hWnd))
        record->text = text ? text : L"";
}

void CWnd::GetWindowText(CString& text) const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    // With no record the text is emptied rather than left unchanged.
    text = record ? CString(record->text) : CString();
}

int CWnd::GetWindowTextLength() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    return record ? static_cast<int>(record->text.size()) : 0;
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    // Windows have no pixels here: any part invalidates the whole.
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    if (WindowRecord* record = FindWindowRecord(m_hWnd))
    {
        record->repaintPending = true;
        // Erasing is sticky: once any call asks for it, it stays requested until UpdateWindow.
        record->eraseOnRepaint = record->eraseOnRepaint || erase;
    }
}

BOOL CWnd::GetUpdateRect(RECT* rect, BOOL* erase) const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    bool pending = record && record->repaintPending;
    // The rectangle is always all zeros, since there is no area to report.
    if (rect)
        *rect = RECT{0, 0, 0, 0};
    if (erase)
        *erase = pending && record->eraseOnRepaint ? TRUE : FALSE;
    return pending ? TRUE : FALSE;
}

void CWnd::UpdateWindow()
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    if (WindowRecord* record = FindWindowRecord(m_hWnd))
        record->repaintPending = record->eraseOnRepaint = false;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return FALSE;
}

BOOL IsWindow(HWND hWnd)
{
    // Null and unregistered handles both give FALSE.
    return hWnd && FindWindowRecord(hWnd) ? TRUE : FALSE;
}
