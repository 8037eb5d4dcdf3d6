#pragma once
// Asks a person at a text terminal. Message boxes with one button are printed as "[caption] text";
// with more, the person types the button's name or number. A file dialog asks for a file name (an
// empty line cancels). A modal dialog lists its controls, numbered, and reads commands:
//   N          click control N (a button, check box or radio button)
//   N M        select item M of list N
//   ok         the Enter key;  cancel  the Escape key
// The end of input cancels whatever is asked.
#include <iosfwd>

#include "framework/UserInterface.h"

namespace framework
{
class FRAMEWORK_API TerminalUserInterface : public UserInterface
{
public:
    // Reads and writes UTF-8 text.
    TerminalUserInterface(std::istream& in, std::ostream& out);

    int ShowMessageBox(const MessageBoxRequest& request) override;
    int ShowFileDialog(const FileDialogRequest& request, std::wstring& path) override;
    void RunModalDialog(DialogSession& dialog) override;

private:
    bool ReadLine(std::wstring& line);

    std::istream& m_in;
    std::ostream& m_out;
};
} // namespace framework
