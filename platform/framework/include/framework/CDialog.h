#pragma once
// Modal dialogs made from a dialog template, with data exchange between members and controls.
// DoModal creates the controls, runs OnInitDialog, hands the dialog to the active
// framework::UserInterface (see UserInterface.h) and ends with the value given to EndDialog.
#include <memory>

#include "framework/CWnd.h"
#include "framework/CommandIds.h"
#include "framework/Controls.h"
#include "framework/DialogTemplate.h"

namespace framework
{
class DialogSession;
struct DialogRuntime;
} // namespace framework

// One direction of data exchange, handed to DoDataExchange.
class FRAMEWORK_API CDataExchange
{
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    // The control with that id, or null after marking the exchange failed.
    CWnd* PrepareCtrl(int id);

    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
    bool m_bFailed = false;
};

// Check box state <-> 0, 1, 2 (a value outside 0 to 2 shows as unchecked).
FRAMEWORK_API void DDX_Check(CDataExchange* pDX, int id, int& value);
// Selected list item <-> its index, -1 for none (an index outside the list selects nothing).
FRAMEWORK_API void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// The radio buttons of the group that starts at `id` (up to the next WS_GROUP control; only radio
// buttons count) <-> the index of the checked one, -1 for none.
FRAMEWORK_API void DDX_Radio(CDataExchange* pDX, int id, int& value);
// Window text <-> a string.
FRAMEWORK_API void DDX_Text(CDataExchange* pDX, int id, CString& value);

class FRAMEWORK_API CDialog : public CWnd
{
public:
    CDialog();
    // A dialog from template `templateId` of the current module state's resources (the other
    // modules' are searched after it).
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // A dialog from a template held by the caller (copied).
    BOOL InitModalIndirect(const framework::DialogTemplate& dialog, CWnd* parent = nullptr,
                           const framework::DialogInitData* init = nullptr);

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could not be created (no
    // template, or the dialog is already running).
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // Runs DoDataExchange in one direction; FALSE when an exchange failed (no window, no control).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Base: fills the lists from the initialisation data, then UpdateData(FALSE). Returns TRUE.
    virtual BOOL OnInitDialog();

    // Where a control's WM_COMMAND notification goes (wParam = MAKEWPARAM(id, code)): the message
    // map first; unhandled clicks of IDOK and IDCANCEL run OnOK and OnCancel.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

protected:
    // Base: UpdateData(TRUE), and EndDialog(IDOK) when that succeeded.
    virtual void OnOK();
    // Base: EndDialog(IDCANCEL).
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

    DECLARE_MESSAGE_MAP()

private:
    friend class framework::DialogSession;
    std::unique_ptr<framework::DialogRuntime> m_runtime;
};
