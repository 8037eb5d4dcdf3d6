#pragma once
// A modal dialog while it runs, as the one who answers it sees it: the controls with their state,
// and the actions a user can take. Every action goes the way a user's would: a click on an
// automatic check box or radio button changes its state first, then the dialog's message map runs
// the handler of that click (so its enable rules execute); OK and Cancel run the dialog's OnOK and
// OnCancel. An action that a user could not take (no such control, a disabled control, a control of
// another kind, a dialog that has already ended) does nothing and returns false.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/DialogTemplate.h"
#include "framework/Export.h"
#include "framework/WinTypes.h"

class CDialog;

namespace framework
{
// What a control is, from its class and style bits.
enum class ControlKind
{
    PushButton,
    DefaultPushButton,
    CheckBox,        // the dialog sets its state
    AutoCheckBox,    // a click toggles it
    ThreeStateBox,   // BS_3STATE / BS_AUTO3STATE
    RadioButton,     // the dialog sets its state
    AutoRadioButton, // a click selects it and clears the rest of its group
    GroupBox,
    ComboBox, // any combo box; the style bits tell simple, drop-down or drop-down list
    StaticText,
    Separator, // an etched line
};

FRAMEWORK_API ControlKind KindOfControl(ControlClass controlClass, DWORD style);
// "push button", "check box", ... for listings.
FRAMEWORK_API const wchar_t* ControlKindName(ControlKind kind);

struct ControlState
{
    int index = 0; // position in the template (tab order); tells apart controls that share IDC_STATIC
    int id = 0;
    ControlKind kind = ControlKind::StaticText;
    std::wstring text;
    DWORD style = 0;
    bool enabled = true;
    bool visible = true;
    bool groupStart = false;         // WS_GROUP: starts a group of radio buttons or a tab group
    int check = 0;                   // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
    std::vector<std::wstring> items; // list items, in list order
    int selection = -1;              // selected item, -1 for none
};

class FRAMEWORK_API DialogSession
{
public:
    explicit DialogSession(CDialog& dialog);

    UINT TemplateId() const;
    std::wstring Caption() const;
    HWND Owner() const;

    std::vector<ControlState> Controls() const;
    // The first control with that id.
    std::optional<ControlState> Control(int id) const;
    // The first button or static control whose text equals `text`, ignoring letter case and the
    // '&' mnemonic markers; its id, or nullopt.
    std::optional<int> FindControlByText(std::wstring_view text) const;
    // A listing of the controls, one line each, for logs and terminals.
    std::wstring Describe() const;

    bool Click(int id);
    bool ClickText(std::wstring_view text);
    // Clicks the control at a template position (ControlState::index).
    bool ClickAt(int index);
    bool Select(int comboId, int itemIndex);
    // The item whose text equals `item`, ignoring letter case.
    bool SelectText(int comboId, std::wstring_view item);
    // Clicks a check box until it shows `state`.
    bool SetCheck(int id, int state);
    // The Enter key (IDOK) and the Escape key or close box (IDCANCEL).
    bool Ok();
    bool Cancel();

    bool Ended() const;
    // The value the dialog ended with (IDOK, IDCANCEL, ...); meaningful once Ended().
    int Result() const;

private:
    CDialog& m_dialog;
};
} // namespace framework
