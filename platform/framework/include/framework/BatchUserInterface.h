#pragma once
// Answers for a program that has no one to ask: message boxes are printed as "[caption] text" and
// return their default button; file dialogs and modal dialogs are cancelled.
#include <iosfwd>

#include "framework/UserInterface.h"

namespace framework
{
class FRAMEWORK_API BatchUserInterface : public UserInterface
{
public:
    // Prints to standard output unless given another stream (UTF-8).
    BatchUserInterface();
    explicit BatchUserInterface(std::ostream& out);

    int ShowMessageBox(const MessageBoxRequest& request) override;
    int ShowFileDialog(const FileDialogRequest& request, std::wstring& path) override;
    void RunModalDialog(DialogSession& dialog) override;

private:
    std::ostream* m_out;
};
} // namespace framework
