/*
 * Lets code drive a running CDialog the way a user would. It copies the dialog's control records
 * into ControlState snapshots, renders them as text, and performs clicks, selections and
 * OK/Cancel. Each action updates the records the way the real control would and then calls the
 * dialog's OnCommand with the matching notification. Snapshots are taken under the window lock but
 * are copies, so they go stale after any action; methods that act on state read it again. Lookups
 * by id or text return the first match in template order, and every action returns false once the
 * dialog's runtime marks it ended.
 */
#include "framework/DialogSession.h"

#include <cwctype>
#include <mutex>

#include "DialogRuntime.h"
#include "WindowRegistry.h"
#include "framework/CDialog.h"
#include "framework/CommandIds.h"

using framework::FindWindowRecord;
using framework::WindowLock;
using framework::WindowRecord;

namespace framework
{
namespace
{
// Text as a user reads it: without the '&' that marks a mnemonic ("&&" is a literal '&').
std::wstring VisibleText(const std::wstring& text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // An '&' followed by any character is dropped and the next character is kept as-is: "Save
        // &As" gives "Save As", and "A&&B" gives "A&B".
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == L'&')
            continue;
        out += text[i];
    }
    return out;
}

// Strings of different length never match; otherwise the characters are compared one by one after
// towlower.
bool SameAnyCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

ControlState StateOf(const WindowRecord& r, int index)
{
    ControlState s;
    // The index is the control's position in the dialog's control list, not its id, and ClickAt
    // expects it.
    s.index = index;
    s.id = r.id;
    s.kind = KindOfControl(r.controlClass, r.style);
    s.text = r.text;
    s.style = r.style;
    s.enabled = r.enabled;
    s.visible = r.visible;
    s.groupStart = (r.style & WS_GROUP) != 0;
    s.check = r.check;
    s.items = r.items;
    s.selection = r.selection;
    return s;
}

// Group boxes, combo boxes, static text and separators reject clicks; every button kind accepts
// them.
bool Clickable(ControlKind kind)
{
    return kind != ControlKind::GroupBox && kind != ControlKind::ComboBox &&
           kind != ControlKind::StaticText && kind != ControlKind::Separator;
}

// Index range [first, last) of the group that contains control `at`.
std::pair<size_t, size_t> GroupAround(const std::vector<HWND>& controls, size_t at)
{
    // Walks back to the nearest control carrying WS_GROUP (the control itself included) or to
    // index 0, then forward to the next WS_GROUP control, which is excluded. For example, with
    // WS_GROUP on controls 1 and 3, at=2 gives [1, 3).
    size_t first = at;
    while (first > 0)
    {
        // A handle without a record is treated as not starting a group.
        WindowRecord* r = FindWindowRecord(controls[first]);
        if (r && (r->style & WS_GROUP))
            break;
        --first;
    }
    size_t last = at + 1;
    while (last < controls.size())
    {
        WindowRecord* r = FindWindowRecord(controls[last]);
        if (r && (r->style & WS_GROUP))
            break;
        ++last;
    }
    return {first, last};
}
} // namespace

ControlKind KindOfControl(ControlClass controlClass, DWORD style)
{
    switch (controlClass)
    {
    case ControlClass::Button:
        // Any button type not listed, including BS_PUSHBUTTON, counts as a plain push button.
        switch (style & BS_TYPEMASK)
        {
        case BS_DEFPUSHBUTTON:
            return ControlKind::DefaultPushButton;
        case BS_CHECKBOX:
            return ControlKind::CheckBox;
        case BS_AUTOCHECKBOX:
            return ControlKind::AutoCheckBox;
        case BS_RADIOBUTTON:
            return ControlKind::RadioButton;
        case BS_3STATE:
        case BS_AUTO3STATE:
            return ControlKind::ThreeStateBox;
        case BS_GROUPBOX:
            return ControlKind::GroupBox;
        case BS_AUTORADIOBUTTON:
            return ControlKind::AutoRadioButton;
        default:
            return ControlKind::PushButton;
        }
    case ControlClass::ComboBox:
        return ControlKind::ComboBox;
    case ControlClass::Static:
        // Static controls, and any class value not listed, fall through to the etched-line test
        // below.
        break;
    }
    DWORD type = style & SS_TYPEMASK;
    return type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == 0x12 ? ControlKind::Separator
                                                                          : ControlKind::StaticText;
}

const wchar_t* ControlKindName(ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::PushButton:
        return L"push button";
    case ControlKind::DefaultPushButton:
        return L"default push button";
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
        return L"check box";
    case ControlKind::ThreeStateBox:
        return L"three-state check box";
    case ControlKind::RadioButton:
    case ControlKind::AutoRadioButton:
        return L"radio button";
    case ControlKind::GroupBox:
        return L"group box";
    case ControlKind::ComboBox:
        // Combo boxes are described to readers as a "list".
        return L"list";
    case ControlKind::StaticText:
        return L"text";
    case ControlKind::Separator:
        return L"separator";
    }
    // Reached only for a value that no case above names.
    return L"control";
}

DialogSession::DialogSession(CDialog& dialog) : m_dialog(dialog) {}

UINT DialogSession::TemplateId() const
{
    // Reads the runtime record the dialog holds, so the dialog must already have one.
    return m_dialog.m_runtime->templateId;
}

std::wstring DialogSession::Caption() const
{
    CString caption;
    m_dialog.GetWindowText(caption);
    return caption.str();
}

HWND DialogSession::Owner() const
{
    return m_dialog.m_runtime->owner;
}

std::vector<ControlState> DialogSession::Controls() const
{
    std::lock_guard<std::recursive_mutex> guard(WindowLock());
    std::vector<ControlState> states;
    std::vector<HWND> controls = DialogControls(m_dialog.m_hWnd);
    // Handles without a record are skipped, but i still counts them, so each snapshot's index
    // stays equal to its list position.
    for (size_t i = 0; i < controls.size(); ++i)
        if (WindowRecord* r = FindWindowRecord(controls[i]))
            states.push_back(StateOf(*r, static_cast<int>(i)));
    return states;
}

std::optional<ControlState> DialogSession::Control(int id) const
{
    // Takes a full snapshot and returns the first control with this id; later duplicates are never
    // seen.
    for (ControlState& s : Controls())
        if (s.id == id)
            return s;
    return std::nullopt;
}

std::optional<int> DialogSession::FindControlByText(std::wstring_view text) const
{
    for (const ControlState& s : Controls())
        if (s.kind != ControlKind::ComboBox && SameAnyCase(VisibleText(s.text), text))
            return s.id;
    return std::nullopt;
}

std::wstring DialogSession::Describe() const
{
    // The caption comes first in quotes, then one line per control numbered index+1. Separators
    // are skipped but keep their numbers, so the numbering can have gaps.
    std::wstring out = L"\"" + Caption() + L"\"\n";
    for (const ControlState& s : Controls())
    {
        if (s.kind == ControlKind::Separator)
            continue;
        out += L"  " + std::to_wstring(s.index + 1) + L". " + ControlKindName(s.kind);
        if (!s.text.empty())
            out += L" \"" + VisibleText(s.text) + L"\"";
        if (s.kind == ControlKind::CheckBox || s.kind == ControlKind::AutoCheckBox ||
            s.kind == ControlKind::ThreeStateBox)
            out += s.check == BST_CHECKED ? L" [x]" : s.check == BST_INDETERMINATE ? L" [-]" : L" [ ]";
        if (s.kind == ControlKind::RadioButton || s.kind == ControlKind::AutoRadioButton)
            out += s.check == BST_CHECKED ? L" (o)" : L" ( )";
        if (s.kind == ControlKind::ComboBox)
        {
            out += L":";
            // Items are numbered from 1 and the selected one gets '*': items "a" and "b" with
            // selection 1 give 1="a" 2="b"*.
            for (size_t i = 0; i < s.items.size(); ++i)
                out += L" " + std::to_wstring(i + 1) + L"=\"" + s.items[i] + L"\"" +
                       (static_cast<int>(i) == s.selection ? L"*" : L"");
            if (s.selection < 0)
                out += L" (nothing selected)";
        }
        if (!s.enabled)
            out += L" (disabled)";
        out += L"\n";
    }
    return out;
}

bool DialogSession::Click(int id)
{
    std::optional<ControlState> s = Control(id);
    // Resolves the id to a list position because ClickAt works on positions.
    return s && ClickAt(s->index);
}

bool DialogSession::ClickText(std::wstring_view text)
{
    for (const ControlState& s : Controls())
        if (s.kind != ControlKind::ComboBox && SameAnyCase(VisibleText(s.text), text))
            return ClickAt(s.index);
    return false;
}

bool DialogSession::ClickAt(int index)
{
    if (Ended())
        return false;
    HWND target = nullptr;
    int id = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(WindowLock());
        std::vector<HWND> controls = DialogControls(m_dialog.m_hWnd);
        if (index < 0 || static_cast<size_t>(index) >= controls.size())
            return false;
        size_t at = static_cast<size_t>(index);
        WindowRecord* r = FindWindowRecord(controls[at]);
        ControlKind kind = r ? KindOfControl(r->controlClass, r->style) : ControlKind::StaticText;
        // A disabled, hidden or unclickable control, or a missing record, gives false and sends no
        // notification.
        if (!r || !r->enabled || !r->visible || !Clickable(kind))
            return false;
        DWORD type = r->style & BS_TYPEMASK;
        if (kind == ControlKind::AutoCheckBox)
            r->check = r->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        else if (kind == ControlKind::ThreeStateBox && type == BS_AUTO3STATE)
            r->check = (r->check + 1) % 3;
        else if (kind == ControlKind::AutoRadioButton)
        {
            // Checks the clicked auto radio and clears only the other auto radios of its group;
            // plain radio buttons in the group are not touched.
            auto [first, last] = GroupAround(controls, at);
            for (size_t i = first; i < last; ++i)
                if (WindowRecord* other = FindWindowRecord(controls[i]);
                    other && KindOfControl(other->controlClass, other->style) == ControlKind::AutoRadioButton)
                    other->check = i == at ? BST_CHECKED : BST_UNCHECKED;
        }
        // The handle and id are copied out before the lock is released, so the notification below
        // does not touch the record.
        target = r->handle;
        id = r->id;
    }
    // Handlers run without the window lock held.
    m_dialog.OnCommand(MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(target));
    return true;
}

bool DialogSession::Select(int comboId, int itemIndex)
{
    if (Ended())
        return false;
    HWND target = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(WindowLock());
        for (HWND h : DialogControls(m_dialog.m_hWnd))
        {
            WindowRecord* r = FindWindowRecord(h);
            if (!r || r->id != comboId)
                continue;
            // Only the first control with this id is tried: if it is not an enabled, visible combo
            // box, or if the item index is out of range, the call fails without looking further.
            if (r->controlClass != ControlClass::ComboBox || !r->enabled || !r->visible || itemIndex < 0 ||
                itemIndex >= static_cast<int>(r->items.size()))
                return false;
            // The selection is stored before the notification, so the handler reads the new value.
            r->selection = itemIndex;
            target = h;
            break;
        }
    }
    // No control carries the id.
    if (!target)
        return false;
    m_dialog.OnCommand(MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(target));
    return true;
}

bool DialogSession::SelectText(int comboId, std::wstring_view item)
{
    std::optional<ControlState> s = Control(comboId);
    if (!s)
        return false;
    // Takes the first item whose whole text matches regardless of case; items are not stripped of
    // '&'.
    for (size_t i = 0; i < s->items.size(); ++i)
        if (SameAnyCase(s->items[i], item))
            return Select(comboId, static_cast<int>(i));
    return false;
}

bool DialogSession::SetCheck(int id, int state)
{
    std::optional<ControlState> s = Control(id);
    if (!s)
        return false;
    // A control already in the requested state succeeds without a click, even if its kind could
    // not be changed.
    if (s->check == state)
        return true;
    bool radio = s->kind == ControlKind::AutoRadioButton;
    bool box = s->kind == ControlKind::AutoCheckBox ||
               (s->kind == ControlKind::ThreeStateBox && (s->style & BS_TYPEMASK) == BS_AUTO3STATE);
    // A user can select a radio button but not clear it, and can only click boxes that change.
    if (!(box || (radio && state == BST_CHECKED)))
        return false;
    // Three clicks are enough to reach any state of an auto three-state box: going from 0 to 2
    // takes two. The state is read again after each click, because the handler may change it too.
    for (int clicks = 0; clicks < 3; ++clicks)
    {
        if (!ClickAt(s->index))
            return false;
        s = Control(id);
        // Returns false if the control vanished after a click, and true once it shows the wanted
        // state.
        if (!s || s->check == state)
            return s.has_value();
    }
    // A state that three clicks never reach, such as a value outside 0..2, fails.
    return false;
}

bool DialogSession::Ok()
{
    if (Ended())
        return false;
    std::optional<ControlState> button = Control(IDOK);
    // A dialog without an IDOK control still gets the command; only an existing control that is
    // disabled or hidden blocks it.
    if (button && (!button->enabled || !button->visible))
        return false;
    // lParam is 0 because no control handle is passed.
    m_dialog.OnCommand(MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
}

bool DialogSession::Cancel()
{
    if (Ended())
        return false;
    std::optional<ControlState> button = Control(IDCANCEL);
    // Same rule as Ok: only an existing IDCANCEL control that is disabled or hidden blocks the
    // command.
    if (button && (!button->enabled || !button->visible))
        return false;
    m_dialog.OnCommand(MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
}

bool DialogSession::Ended() const
{
    return m_dialog.m_runtime->ended;
}

int DialogSession::Result() const
{
    return m_dialog.m_runtime->result;
}
} // namespace framework
