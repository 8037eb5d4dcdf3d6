/*
 * Builds a small modal dialog from an in-memory template on each call to Show, with the text, a
 * check box and OK or OK and Cancel. The check box state moves between the control and m_nChecked
 * through the data exchange, so it persists across calls.
 */
#include "gui/QVLCheckMessageBox.h"

#include "framework/MessageBox.h"

namespace
{
// Shared by the template's check box and DDX_Check, so the exchange finds the control.
constexpr int kCheckId = 1001;
}

QVLCheckMessageBox::QVLCheckMessageBox(CWnd* parent, CString checkText) : m_strCheckText(std::move(checkText))
{
    m_pParentWnd = parent;
}

QVLCheckMessageBox::~QVLCheckMessageBox() = default;

int QVLCheckMessageBox::Show(const CString& text, const CString& caption, UINT type)
{
    const DWORD child = WS_CHILD | WS_VISIBLE;
    framework::DialogTemplate dialog;
    dialog.caption = caption.str();
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.width = 220;
    dialog.height = 80;
    dialog.controls.push_back(
        {framework::ControlClass::Static, IDC_STATIC, text.str(), child | SS_LEFT, 7, 7, 206, 30});
    dialog.controls.push_back({framework::ControlClass::Button, kCheckId, m_strCheckText.str(),
                               child | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 7, 42, 206, 10});
    // Only MB_OKCANCEL adds Cancel; any other button type shows OK alone.
    bool withCancel = (type & MB_TYPEMASK) == MB_OKCANCEL;
    // OK alone is centred: (220 - 50) / 2 = 85. With Cancel, the pair sits at 52 and 118, 16 units
    // apart.
    dialog.controls.push_back({framework::ControlClass::Button, IDOK, L"OK",
                               child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, withCancel ? 52 : 85, 58, 50,
                               14});
    if (withCancel)
        dialog.controls.push_back({framework::ControlClass::Button, IDCANCEL, L"Cancel",
                                   child | BS_PUSHBUTTON | WS_TABSTOP, 118, 58, 50, 14});
    InitModalIndirect(dialog, m_pParentWnd);
    // Any other end, such as closing the window, reports IDCANCEL.
    return DoModal() == IDOK ? IDOK : IDCANCEL;
}

void QVLCheckMessageBox::DoDataExchange(CDataExchange* pDX)
{
    // Moves the check state between the control and m_nChecked in the direction pDX asks.
    DDX_Check(pDX, kCheckId, m_nChecked);
}
