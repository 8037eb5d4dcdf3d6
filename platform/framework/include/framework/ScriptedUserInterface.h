#pragma once
// Answers from a script prepared in advance, and records what was asked. For tests, and for hosts
// that take the answers from their command line.
//
//   framework::ScriptedUserInterface ui;
//   ui.AnswerFileDialog(L"/data/part.igs");
//   ui.AnswerDialog([](framework::DialogSession& d) {
//       d.ClickText(L"Edge curves");
//       d.Ok();
//   });
//   framework::ScopedUserInterface active(ui);
//
// Answers are used in the order given, each kind from its own queue. With its queue empty, a
// message box returns its default button, a file dialog and a modal dialog are cancelled.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/UserInterface.h"

namespace framework
{
class FRAMEWORK_API ScriptedUserInterface : public UserInterface
{
public:
    using DialogScript = std::function<void(DialogSession&)>;

    ScriptedUserInterface();
    ~ScriptedUserInterface() override;

    void AnswerMessageBox(int buttonId);
    // nullopt cancels the file dialog.
    void AnswerFileDialog(std::optional<std::wstring> path);
    // The script acts on the dialog; a dialog it leaves open is cancelled.
    void AnswerDialog(DialogScript script);

    int ShowMessageBox(const MessageBoxRequest& request) override;
    int ShowFileDialog(const FileDialogRequest& request, std::wstring& path) override;
    void RunModalDialog(DialogSession& dialog) override;

    // What was asked, in order.
    const std::vector<MessageBoxRequest>& MessageBoxes() const { return m_messageBoxes; }
    const std::vector<FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
    // Template ids of the modal dialogs run.
    const std::vector<UINT>& Dialogs() const { return m_dialogs; }

private:
    std::deque<int> m_messageBoxAnswers;
    std::deque<std::optional<std::wstring>> m_fileAnswers;
    std::deque<DialogScript> m_dialogScripts;
    std::vector<MessageBoxRequest> m_messageBoxes;
    std::vector<FileDialogRequest> m_fileDialogs;
    std::vector<UINT> m_dialogs;
};
} // namespace framework
