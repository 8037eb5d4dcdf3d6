/*
 * Presents dialogs on a pair of text streams: a message box becomes a numbered answer prompt, a
 * file dialog a typed name, and a modal DialogSession a loop that prints its description and
 * carries out one typed command per line. All input goes through ReadLine, which flushes the
 * prompt before blocking. When input ends, each kind of dialog takes its cancelling choice.
 */
#include "framework/TerminalUserInterface.h"

#include <cwctype>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/CommandIds.h"
#include "framework/DialogSession.h"
#include "framework/TextEncoding.h"

namespace framework
{
namespace
{
std::wstring Lower(std::wstring text)
{
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

// Only spaces and tabs are trimmed, and a line of nothing but blanks becomes empty.
std::wstring Trimmed(const std::wstring& text)
{
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return L"";
    size_t last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

// The whole of `text` as a positive number, or 0.
int Number(const std::wstring& text)
{
    // At most six digits keeps stoi far from overflow. "007" gives 7, while "0", "-3" and "12a"
    // give 0, which callers take as no number.
    if (text.empty() || text.size() > 6 || text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return 0;
    return std::stoi(text);
}
} // namespace

TerminalUserInterface::TerminalUserInterface(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}

bool TerminalUserInterface::ReadLine(std::wstring& line)
{
    // Flushing first makes the prompt visible before getline blocks.
    m_out.flush();
    std::string raw;
    if (!std::getline(m_in, raw))
        return false;
    // Strips the carriage return left by CRLF input, so that "yes\r" still matches a button name.
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    line = FromUtf8(raw);
    return true;
}

int TerminalUserInterface::ShowMessageBox(const MessageBoxRequest& request)
{
    m_out << '[' << ToUtf8(request.caption) << "] " << ToUtf8(request.text) << '\n';
    std::vector<int> buttons = MessageBoxButtons(request.flags);
    int preset = MessageBoxDefaultButton(request.flags);
    // A box with one button is answered without reading any input.
    if (buttons.size() == 1)
        return buttons.front();
    for (;;)
    {
        m_out << "Answer (";
        for (size_t i = 0; i < buttons.size(); ++i)
            m_out << (i ? ", " : "") << i + 1 << '=' << ToUtf8(MessageBoxButtonName(buttons[i]));
        m_out << ") [" << ToUtf8(MessageBoxButtonName(preset)) << "]: ";
        std::wstring line;
        // Checked in order: Cancel, then No, then Abort, each only if the box has it. Otherwise
        // the preset button is taken.
        if (!ReadLine(line))
        {
            // No answer will come: take the way out that changes least.
            for (int way : {IDCANCEL, IDNO, IDABORT})
                for (int b : buttons)
                    if (b == way)
                        return b;
            return preset;
        }
        line = Lower(Trimmed(line));
        // An empty or blank line takes the default button.
        if (line.empty())
            return preset;
        int n = Number(line);
        if (n >= 1 && static_cast<size_t>(n) <= buttons.size())
            return buttons[static_cast<size_t>(n - 1)];
        // Names are matched case-insensitively, so "retry" selects IDRETRY.
        for (int b : buttons)
            if (line == Lower(MessageBoxButtonName(b)))
                return b;
        m_out << "Please type one of the answers.\n";
    }
}

int TerminalUserInterface::ShowFileDialog(const FileDialogRequest& request, std::wstring& path)
{
    // Cleared first, so that every IDCANCEL return leaves `path` empty.
    path.clear();
    m_out << ToUtf8(request.title);
    for (const FileFilter& filter : request.filters)
        m_out << " - " << ToUtf8(filter.description);
    m_out << '\n';
    if (!request.initialFileName.empty())
        m_out << "[" << ToUtf8(request.initialFileName) << "] ";
    m_out << "File name (an empty line cancels): ";
    std::wstring line;
    if (!ReadLine(line))
        return IDCANCEL;
    line = Trimmed(line);
    // Quotes around a name are dropped, so "\"my file.txt\"" gives my file.txt. This happens
    // before the empty check, so a bare pair of quotes cancels.
    if (line.size() >= 2 && line.front() == L'"' && line.back() == L'"')
        line = line.substr(1, line.size() - 2);
    if (line.empty())
        return IDCANCEL;
    path = line;
    return IDOK;
}

namespace
{
// Prefixes the kind's name and appends the control's text in quotes, with every '&' removed, so
// "&Save" is shown as "Save".
std::string Described(const ControlState& control)
{
    std::string text = ToUtf8(ControlKindName(control.kind));
    if (!control.text.empty())
    {
        std::wstring shown;
        for (wchar_t ch : control.text)
            if (ch != L'&')
                shown += ch;
        text += " \"" + ToUtf8(shown) + "\"";
    }
    return text;
}

bool IsClickable(ControlKind kind)
{
    // Combo boxes are excluded because they are driven by a control number together with an item
    // number.
    return kind != ControlKind::StaticText && kind != ControlKind::Separator &&
           kind != ControlKind::GroupBox && kind != ControlKind::ComboBox;
}

// Carries out one typed line; an empty text when it was done, else why it was not, for the user.
std::string Carry(DialogSession& dialog, const std::wstring& line)
{
    // At most three words are read. A third word only serves to reject the line as too long.
    std::wistringstream words(Lower(Trimmed(line)));
    std::wstring first, second, rest;
    words >> first >> second >> rest;
    // The Enter key presses the default button.
    if (first.empty())
    {
        // Enter clicks the first enabled default push button. If there is none, it tries the
        // dialog's OK.
        for (const ControlState& control : dialog.Controls())
            if (control.kind == ControlKind::DefaultPushButton && control.enabled)
                return dialog.ClickAt(control.index) ? "" : "The default button cannot be pressed now.";
        return dialog.Ok() ? "" : "Enter cannot close this dialog now.";
    }
    if (first == L"ok" && second.empty())
        return dialog.Ok() ? "" : "OK cannot be pressed now.";
    if (first == L"cancel" && second.empty())
        return dialog.Cancel() ? "" : "Cancel cannot be pressed now.";
    const int n = Number(first);
    const std::vector<ControlState> controls = dialog.Controls();
    // The first word must be a control number, and any second word must be a positive item number.
    // "3 2" selects item 2 of control 3, while "3 0", "x" and "1 2 3" are refused.
    if (n <= 0 || !rest.empty() || (!second.empty() && Number(second) <= 0))
        return "\"" + ToUtf8(Trimmed(line)) + "\" is not an answer here.";
    if (static_cast<size_t>(n) > controls.size())
        return "There is no control " + std::to_string(n) + ": the controls are numbered 1 to " +
               std::to_string(controls.size()) + ".";
    // The list position n picks the control. Clicking then uses the control's own index, and
    // selecting uses its id.
    const ControlState& control = controls[static_cast<size_t>(n - 1)];
    const std::string named = "Control " + std::to_string(n) + " (" + Described(control) + ")";
    if (!control.enabled)
        return named + " is disabled now.";
    if (second.empty())
    {
        if (!IsClickable(control.kind))
            return named + (control.kind == ControlKind::ComboBox
                                ? ": type its number and an item's number to choose one."
                                : " cannot be clicked.");
        return dialog.ClickAt(control.index) ? "" : named + " cannot be clicked now.";
    }
    if (control.kind != ControlKind::ComboBox)
        return named + " is not a list.";
    const int item = Number(second);
    // The item is at least 1 by the check above. Only the upper bound is left, and item - 1 makes
    // it zero-based.
    if (static_cast<size_t>(item) > control.items.size())
        return named + " has the items 1 to " + std::to_string(control.items.size()) + ".";
    return dialog.Select(control.id, item - 1)
               ? ""
               : named + ": item " + std::to_string(item) + " cannot be chosen now.";
}
} // namespace

void TerminalUserInterface::RunModalDialog(DialogSession& dialog)
{
    while (!dialog.Ended())
    {
        m_out << ToUtf8(dialog.Describe());
        m_out << "Type a number to click, a list's number and an item's number to select, ok or cancel "
                 "(Enter presses the default button): ";
        std::wstring line;
        // End of input cancels the dialog so that the loop cannot spin forever.
        if (!ReadLine(line))
        {
            dialog.Cancel();
            return;
        }
        const std::string problem = Carry(dialog, line);
        if (!problem.empty())
            m_out << problem << "\n";
    }
}
} // namespace framework
