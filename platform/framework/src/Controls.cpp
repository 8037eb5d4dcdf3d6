/*
 * Buttons and combo boxes keep their state on the window record: a check state, an item list and a
 * selection index. Every operation takes the window lock and fails with BST_UNCHECKED or CB_ERR
 * when the control has no record. Inserts and deletes shift the selection, so it keeps pointing at
 * the same item. A combo box with CBS_SORT places each added string in case-insensitive order.
 */
#include "framework/Controls.h"

#include <algorithm>
#include <cwctype>
#include <mutex>

#include "WindowRegistry.h"
#include "framework/WindowStyles.h"

using framework::FindWindowRecord;
using framework::WindowLock;
using framework::WindowRecord;

namespace
{
bool SameTextAnyCase(const std::wstring& a, const std::wstring& b)
{
    // Lengths are compared first, then each character after towlower, so "Ab" equals "aB".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](wchar_t x, wchar_t y) {
                                                  return std::towlower(static_cast<wint_t>(x)) ==
                                                         std::towlower(static_cast<wint_t>(y));
                                              });
}

bool LessAnyCase(const std::wstring& a, const std::wstring& b)
{
    // A case-insensitive strict ordering, as upper_bound in AddString needs.
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](wchar_t x, wchar_t y)
        { return std::towlower(static_cast<wint_t>(x)) < std::towlower(static_cast<wint_t>(y)); });
}
} // namespace

int CButton::GetCheck() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    return record ? record->check : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    if (WindowRecord* record = FindWindowRecord(m_hWnd))
        record->check = check == BST_CHECKED || check == BST_INDETERMINATE ? check : BST_UNCHECKED;
}

UINT CButton::GetButtonStyle() const
{
    // Keeps the low 16 bits of the style, where the BS_ bits sit: WS_CHILD | WS_VISIBLE |
    // BS_AUTOCHECKBOX, 0x50000003, gives 3.
    return static_cast<UINT>(GetStyle() & 0xFFFF);
}

int CComboBox::GetCount() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    return record ? static_cast<int>(record->items.size()) : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    return record ? record->selection : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    if (!record)
        return CB_ERR;
    // Any out-of-range index, -1 included, clears the selection but still returns CB_ERR.
    if (index < 0 || index >= static_cast<int>(record->items.size()))
    {
        record->selection = -1;
        return CB_ERR;
    }
    record->selection = index;
    return index;
}

int CComboBox::AddString(LPCWSTR text)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    if (!record)
        return CB_ERR;
    std::wstring item = text ? text : L"";
    auto at = record->items.end();
    if (record->style & CBS_SORT)
        at = std::upper_bound(record->items.begin(), record->items.end(), item, LessAnyCase);
    int index = static_cast<int>(at - record->items.begin());
    record->items.insert(at, item);
    if (record->selection >= index)
        ++record->selection;
    return index;
}

int CComboBox::InsertString(int index, LPCWSTR text)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    // Any negative index appends. An index past the end fails, and CBS_SORT is ignored here, so
    // the caller picks the slot.
    if (!record || index > static_cast<int>(record->items.size()))
        return CB_ERR;
    if (index < 0)
        index = static_cast<int>(record->items.size());
    record->items.insert(record->items.begin() + index, text ? text : L"");
    if (record->selection >= index)
        ++record->selection;
    return index;
}

int CComboBox::DeleteString(UINT index)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    // The index is unsigned, so a negative argument wraps to a huge value and fails. On success
    // the remaining count is returned, and deleting the selected item clears the selection.
    if (!record || index >= record->items.size())
        return CB_ERR;
    record->items.erase(record->items.begin() + index);
    int i = static_cast<int>(index);
    if (record->selection == i)
        record->selection = -1;
    else if (record->selection > i)
        --record->selection;
    return static_cast<int>(record->items.size());
}

void CComboBox::ResetContent()
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    if (WindowRecord* record = FindWindowRecord(m_hWnd))
    {
        record->items.clear();
        record->selection = -1;
    }
}

void CComboBox::GetLBText(int index, CString& text) const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    // A bad index empties the text rather than leaving it unchanged.
    if (record && index >= 0 && index < static_cast<int>(record->items.size()))
        text = CString(record->items[static_cast<size_t>(index)]);
    else
        text.Empty();
}

int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(m_hWnd);
    if (!record)
        return CB_ERR;
    std::wstring wanted = text ? text : L"";
    int count = static_cast<int>(record->items.size());
    // With items a, b, a and startAfter 0, the search starts at 1 and finds index 2. If startAfter
    // is the last index, the search wraps to 0. An empty list skips the loop, so the modulo below
    // never divides by zero.
    int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    // The search wraps round to the start, ending where it began.
    for (int n = 0; n < count; ++n)
    {
        int i = (first + n) % count;
        if (SameTextAnyCase(record->items[static_cast<size_t>(i)], wanted))
            return i;
    }
    return CB_ERR;
}
