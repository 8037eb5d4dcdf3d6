/*
 * Runs modal dialogs over the window registry. DoModal takes a template, either from a resource or
 * from InitModalIndirect, which must come first. It builds one frame window and one owned control
 * object per template control, then calls OnInitDialog and hands a DialogSession to the active
 * user interface. EndDialog only records a result and an ended flag in the shared runtime state,
 * and DoModal checks that flag after each step. A scoped guard tears every window down on all
 * exits, exceptions included.
 */
#include "framework/CDialog.h"

#include <mutex>

#include "DialogRuntime.h"
#include "WindowRegistry.h"
#include "framework/CommandIds.h"
#include "framework/DialogSession.h"
#include "framework/ModuleState.h"
#include "framework/UserInterface.h"

namespace
{
// Static and any unlisted class value fall through to a plain CStatic, so every template control
// gets some object.
std::unique_ptr<CWnd> MakeControlObject(framework::ControlClass controlClass)
{
    switch (controlClass)
    {
    case framework::ControlClass::Button:
        return std::make_unique<CButton>();
    case framework::ControlClass::ComboBox:
        return std::make_unique<CComboBox>();
    case framework::ControlClass::Static:
        break;
    }
    return std::make_unique<CStatic>();
}
} // namespace

namespace framework
{
// Copies the child handle list while the lock is held, so callers can walk it without the lock; an
// unknown handle gives an empty list.
std::vector<HWND> DialogControls(HWND dialog)
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    WindowRecord* record = FindWindowRecord(dialog);
    return record ? record->children : std::vector<HWND>();
}
} // namespace framework

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

CDialog::CDialog() : m_runtime(std::make_unique<framework::DialogRuntime>()) {}

CDialog::CDialog(UINT templateId, CWnd* parent) : CDialog()
{
    m_runtime->templateId = templateId;
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
}

// The control objects go first, each destroying the child window it owns, before the frame window
// itself is destroyed.
CDialog::~CDialog()
{
    m_runtime->controls.clear();
    DestroyWindow();
}

BOOL CDialog::InitModalIndirect(const framework::DialogTemplate& dialog, CWnd* parent,
                                const framework::DialogInitData* init)
{
    // Refused while the dialog is running, so a running DoModal never sees its template change
    // under it.
    if (m_runtime->running)
        return FALSE;
    m_runtime->indirect = true;
    m_runtime->templateId = dialog.id;
    m_runtime->dialog = dialog;
    // With no init data the list is empty, so OnInitDialog fills no combo boxes.
    m_runtime->init = init ? *init : framework::DialogInitData{};
    m_pParentWnd = parent;
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    framework::DialogRuntime& rt = *m_runtime;
    // Returns -1 when the dialog is already running or this object already holds a window, for
    // example on a nested DoModal call.
    if (rt.running || m_hWnd)
        return -1;
    // Indirect dialogs already hold their template; otherwise a missing resource ends with -1
    // before any window exists.
    if (!rt.indirect && !framework::FindDialogResource(rt.templateId, rt.dialog, rt.init))
        return -1;

    framework::WindowRecord frame;
    frame.text = rt.dialog.caption;
    frame.style = rt.dialog.style;
    frame.visible = true;
    frame.id = static_cast<int>(rt.dialog.id);
    if (!Attach(framework::CreateWindowRecord(std::move(frame))))
        return -1;
    for (const framework::DialogControlTemplate& control : rt.dialog.controls)
    {
        framework::WindowRecord record;
        record.parent = m_hWnd;
        record.isControl = true;
        record.controlClass = control.controlClass;
        record.id = control.id;
        record.text = control.text;
        record.style = control.style;
        // The enabled and visible flags are read from the same style bits the template carries, so
        // GetStyle and IsWindowEnabled agree from the start.
        record.enabled = (control.style & WS_DISABLED) == 0;
        record.visible = (control.style & WS_VISIBLE) != 0;
        auto object = MakeControlObject(control.controlClass);
        object->Attach(framework::CreateWindowRecord(std::move(record)));
        rt.controls.push_back(std::move(object));
    }
    rt.owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    rt.running = true;
    rt.ended = false;
    // The result starts as IDCANCEL, so a dialog that ends without an explicit result reports a
    // cancel.
    rt.result = IDCANCEL;

    // The windows go on every way out, an exception from a handler included.
    struct Teardown
    {
        CDialog& dialog;
        ~Teardown()
        {
            // The order is the destructor's, and running is cleared last so that DoModal may be
            // called again.
            dialog.m_runtime->controls.clear();
            dialog.DestroyWindow();
            dialog.m_runtime->running = false;
        }
    } teardown{*this};

    // OnInitDialog may already call EndDialog, in which case the user interface is never asked to
    // run the dialog.
    OnInitDialog();
    if (!rt.ended)
    {
        framework::DialogSession session(*this);
        framework::ActiveUserInterface().RunModalDialog(session);
    }
    // A dialog the user interface leaves open is treated as closed with the close box, so OnCancel
    // still runs. If an override of it does not end the dialog, the next step forces IDCANCEL, so
    // the result is always set.
    if (!rt.ended)
        OnCancel(); // left open: the close box
    if (!rt.ended)
        EndDialog(IDCANCEL);
    return rt.result;
}

// Nothing is destroyed here: the windows stay until DoModal's teardown, so handlers may still read
// controls after ending.
void CDialog::EndDialog(int result)
{
    m_runtime->ended = true;
    m_runtime->result = result;
}

// Returns FALSE with no window. Otherwise the derived DoDataExchange decides, and a failed
// exchange gives FALSE.
BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.m_bFailed ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog()
{
    // Each init entry adds its text to the combo box with that id; entries naming controls that
    // are not combo boxes are skipped.
    for (const framework::DialogInitEntry& entry : m_runtime->init.entries)
        if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(entry.controlId)))
            list->AddString(entry.text.c_str());
    UpdateData(FALSE);
    return TRUE;
}

// The message map goes first, so a derived handler for IDOK or IDCANCEL takes the place of the
// defaults below. For example, wParam 0x000103E9 splits into id 1001 and code 1.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    if (OnCmdMsg(id, code))
        return TRUE;
    if (code == BN_CLICKED && id == IDOK)
    {
        OnOK();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDCANCEL)
    {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::OnOK()
{
    // A failed validation keeps the dialog open, so the user can correct the input.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}
