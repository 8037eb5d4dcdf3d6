/*
 * A process-wide atomic pointer chooses the UserInterface that answers prompts, and
 * ScopedUserInterface installs one for its own lifetime before putting the earlier one back. With
 * none installed, a terminal interface is used when stdin is a terminal, and a batch one
 * otherwise. The message-box helpers turn MB_ flags into buttons, a default button and names.
 */
#include "framework/UserInterface.h"

#include <atomic>
#include <iostream>
#include <unistd.h>

#include "framework/BatchUserInterface.h"
#include "framework/CommandIds.h"
#include "framework/MessageBox.h"
#include "framework/TerminalUserInterface.h"

namespace framework
{
namespace
{
std::atomic<UserInterface*>& Installed()
{
    static std::atomic<UserInterface*> installed{nullptr};
    return installed;
}
} // namespace

UserInterface::~UserInterface() = default;

UserInterface* SetUserInterface(UserInterface* ui)
{
    // Returns the previous interface so that a scope can restore it. Nested scopes must therefore
    // end in reverse order.
    return Installed().exchange(ui);
}

UserInterface& ActiveUserInterface()
{
    UserInterface* ui = Installed().load();
    return ui ? *ui : DefaultUserInterface();
}

UserInterface& DefaultUserInterface()
{
    static BatchUserInterface batch;
    static TerminalUserInterface terminal(std::cin, std::cout);
    // Checked on every call, and both static objects exist whichever one is returned.
    if (::isatty(STDIN_FILENO))
        return terminal;
    return batch;
}

ScopedUserInterface::ScopedUserInterface(UserInterface& ui) : m_previous(SetUserInterface(&ui)) {}

ScopedUserInterface::~ScopedUserInterface()
{
    SetUserInterface(m_previous);
}

std::vector<int> MessageBoxButtons(UINT flags)
{
    switch (flags & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MessageBoxDefaultButton(UINT flags)
{
    std::vector<int> buttons = MessageBoxButtons(flags);
    // Example: MB_YESNOCANCEL | MB_DEFBUTTON2 gives index 1, which is IDNO. An index past the last
    // button falls back to the first.
    size_t which = (flags & MB_DEFMASK) >> 8;
    return which < buttons.size() ? buttons[which] : buttons.front();
}

const wchar_t* MessageBoxButtonName(int id)
{
    switch (id)
    {
    case IDOK:
        return L"OK";
    case IDCANCEL:
        return L"Cancel";
    case IDABORT:
        return L"Abort";
    case IDRETRY:
        return L"Retry";
    case IDIGNORE:
        return L"Ignore";
    case IDYES:
        return L"Yes";
    case IDNO:
        return L"No";
    default:
        return L"?";
    }
}
} // namespace framework
