/*
 * Moves values between a dialog's control records and caller variables: when m_bSaveAndValidate is
 * set, each DDX_ function reads the control into the variable, and otherwise it writes the
 * variable into the control. Each function holds the window lock while it finds the record through
 * PrepareCtrl. PrepareCtrl marks the exchange failed when the dialog has no control with that id,
 * and the function then returns without touching the variable. DDX_Radio walks the dialog's
 * controls from the given id up to the next WS_GROUP control and numbers the radio buttons it
 * meets.
 */
#include <algorithm>
#include <mutex>

#include "DialogRuntime.h"
#include "WindowRegistry.h"
#include "framework/CDialog.h"

using framework::FindWindowRecord;
using framework::WindowLock;
using framework::WindowRecord;

namespace
{
// Matches only button controls whose type bits are a plain or auto radio button, so DDX_Radio
// neither counts nor changes check boxes or push buttons inside the group.
bool IsRadio(const WindowRecord& r)
{
    DWORD type = r.style & BS_TYPEMASK;
    return r.controlClass == framework::ControlClass::Button &&
           (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// The record of control `id`, or null after marking the exchange failed. Hold WindowLock().
WindowRecord* Control(CDataExchange* pDX, int id)
{
    CWnd* control = pDX->PrepareCtrl(id);
    return control ? FindWindowRecord(control->m_hWnd) : nullptr;
}
} // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

CWnd* CDataExchange::PrepareCtrl(int id)
{
    // A null dialog pointer is handled like a missing control, so the exchange is marked failed
    // instead of being dereferenced.
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!control)
        m_bFailed = true;
    return control;
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* r = Control(pDX, id);
    if (!r)
        return;
    if (pDX->m_bSaveAndValidate)
        value = r->check;
    else
        r->check = value >= 0 && value <= 2 ? value : 0;
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* r = Control(pDX, id);
    if (!r)
        return;
    if (pDX->m_bSaveAndValidate)
        index = r->selection;
    else
        r->selection = index >= 0 && index < static_cast<int>(r->items.size()) ? index : -1;
}

void DDX_Radio(CDataExchange* pDX, int id, int& value)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* first = Control(pDX, id);
    if (!first)
        return;
    // The position in this list, which follows template order, is what decides each radio button's
    // index.
    std::vector<HWND> controls = framework::DialogControls(pDX->m_pDlgWnd->m_hWnd);
    // If the handle is not in the list, the loop does nothing, and on save the value becomes -1.
    auto it = std::find(controls.begin(), controls.end(), first->handle);
    int index = 0;
    int checked = -1;
    for (auto at = it; at != controls.end(); ++at)
    {
        WindowRecord* r = FindWindowRecord(*at);
        // The first control may itself carry WS_GROUP; any later control carrying it, or a handle
        // without a record, ends the group.
        if (!r || (at != it && (r->style & WS_GROUP)))
            break;
        if (!IsRadio(*r))
            continue;
        if (pDX->m_bSaveAndValidate)
        {
            // Only the first checked radio counts: if the second and third radios are both
            // checked, the value becomes 1.
            if (r->check == BST_CHECKED && checked < 0)
                checked = index;
        }
        else
            r->check = index == value ? BST_CHECKED : BST_UNCHECKED;
        ++index;
    }
    // With no radio checked, the saved value is -1.
    if (pDX->m_bSaveAndValidate)
        value = checked;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* r = Control(pDX, id);
    if (!r)
        return;
    if (pDX->m_bSaveAndValidate)
        value = CString(r->text);
    else
        r->text = value.str();
}
