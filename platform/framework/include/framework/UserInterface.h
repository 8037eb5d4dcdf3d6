#pragma once
// The one way by which message boxes, file dialogs and modal dialogs reach a person (or whoever
// answers for one). The framework builds the request; the active UserInterface answers it.
//
// Implementations:
//  - BatchUserInterface: no one to ask. Message boxes print "[caption] text" and return their
//    default button (IDOK for MB_OK); file dialogs and modal dialogs are cancelled.
//  - TerminalUserInterface: asks on a text terminal (lists the controls and prompts).
//  - ScriptedUserInterface: answers from a script, for tests and for hosts that take the answers
//    from their command line.
// When nothing is installed, a terminal is asked when standard input is one, else the batch answers.
//
// A host answering from its command line derives from UserInterface (or fills a
// ScriptedUserInterface) and installs it with SetUserInterface or ScopedUserInterface.
//
// Calls come on the thread that shows the dialog; an implementation may show further message boxes
// from inside RunModalDialog (the dialog's handlers may raise them).
#include <string>
#include <vector>

#include "framework/Export.h"
#include "framework/WinTypes.h"

namespace framework
{
class DialogSession;

struct MessageBoxRequest
{
    HWND owner = nullptr;
    std::wstring text;
    std::wstring caption;
    UINT flags = 0; // MB_* buttons, icon and default button
};

struct FileFilter
{
    std::wstring description; // "IGES Files (*.igs,*.iges)"
    std::wstring patterns;    // "*.igs;*.iges"
};

struct FileDialogRequest
{
    bool openMode = true;          // false: a save dialog
    std::wstring title;            // "Open" or "Save As" unless the caller gave one
    std::wstring defaultExtension; // without dot; added to a name typed without extension
    std::wstring initialFileName;
    DWORD flags = 0; // OFN_*
    std::vector<FileFilter> filters;
    HWND owner = nullptr;
};

class FRAMEWORK_API UserInterface
{
public:
    virtual ~UserInterface();

    // Returns the id of the button chosen (IDOK, IDCANCEL, IDYES, IDNO, ...), one of the buttons
    // that request.flags asks for.
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;

    // Returns IDOK with the chosen file in `path` (as typed: the framework adds the default
    // extension, makes it absolute and checks the OFN_ flags), or IDCANCEL.
    virtual int ShowFileDialog(const FileDialogRequest& request, std::wstring& path) = 0;

    // Runs a modal dialog whose controls exist and whose OnInitDialog has run: act on `dialog`
    // until it has ended (dialog.Ok(), dialog.Cancel(), or a handler ending it). Returning
    // before it ended counts as closing it with the close box, which cancels.
    virtual void RunModalDialog(DialogSession& dialog) = 0;
};

// Installs `ui` for the whole process (null: back to the default) and returns what was installed
// before (null when that was the default). The caller keeps `ui` alive while it is installed.
FRAMEWORK_API UserInterface* SetUserInterface(UserInterface* ui);
// The installed interface, or the default one.
FRAMEWORK_API UserInterface& ActiveUserInterface();
// The default: the terminal when standard input is one, else the batch answers.
FRAMEWORK_API UserInterface& DefaultUserInterface();

// Installs an interface for one scope and restores the previous one.
class FRAMEWORK_API ScopedUserInterface
{
public:
    explicit ScopedUserInterface(UserInterface& ui);
    ~ScopedUserInterface();
    ScopedUserInterface(const ScopedUserInterface&) = delete;
    ScopedUserInterface& operator=(const ScopedUserInterface&) = delete;

private:
    UserInterface* m_previous;
};

// The buttons of a message box, left to right, for its MB_ flags (MB_OK: IDOK; MB_YESNO: IDYES,
// IDNO; ...), and the one that Enter chooses (MB_DEFBUTTON1..4, the first when out of range).
FRAMEWORK_API std::vector<int> MessageBoxButtons(UINT flags);
FRAMEWORK_API int MessageBoxDefaultButton(UINT flags);
// "OK", "Cancel", "Yes", ... for a button id.
FRAMEWORK_API const wchar_t* MessageBoxButtonName(int id);
} // namespace framework
