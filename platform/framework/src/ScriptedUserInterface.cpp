/*
 * Test double for the user interface: it records every request and answers from queues filled
 * beforehand. Message box answers, file answers and dialog scripts are each used first-in
 * first-out, one per request. An empty queue gives the flags' default button, a cancelled file
 * dialog, or a dialog left untouched.
 */
#include "framework/ScriptedUserInterface.h"

#include "framework/CommandIds.h"
#include "framework/DialogSession.h"

namespace framework
{
ScriptedUserInterface::ScriptedUserInterface() = default;
ScriptedUserInterface::~ScriptedUserInterface() = default;

void ScriptedUserInterface::AnswerMessageBox(int buttonId)
{
    m_messageBoxAnswers.push_back(buttonId);
}

void ScriptedUserInterface::AnswerFileDialog(std::optional<std::wstring> path)
{
    m_fileAnswers.push_back(std::move(path));
}

void ScriptedUserInterface::AnswerDialog(DialogScript script)
{
    m_dialogScripts.push_back(std::move(script));
}

int ScriptedUserInterface::ShowMessageBox(const MessageBoxRequest& request)
{
    // The request is recorded even when no answer is queued.
    m_messageBoxes.push_back(request);
    if (m_messageBoxAnswers.empty())
        return MessageBoxDefaultButton(request.flags);
    // The answer is not checked against the box's buttons here; MessageBoxW does that.
    int answer = m_messageBoxAnswers.front();
    m_messageBoxAnswers.pop_front();
    return answer;
}

int ScriptedUserInterface::ShowFileDialog(const FileDialogRequest& request, std::wstring& path)
{
    m_fileDialogs.push_back(request);
    // The path is cleared first, so every cancel returns an empty path.
    path.clear();
    if (m_fileAnswers.empty())
        return IDCANCEL;
    std::optional<std::wstring> answer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    // A queued nullopt answers as a cancel.
    if (!answer)
        return IDCANCEL;
    path = *answer;
    return IDOK;
}

void ScriptedUserInterface::RunModalDialog(DialogSession& dialog)
{
    // The template id is recorded even when no script is queued.
    m_dialogs.push_back(dialog.TemplateId());
    if (m_dialogScripts.empty())
        return;
    DialogScript script = std::move(m_dialogScripts.front());
    m_dialogScripts.pop_front();
    // A script that tests false still uses up its turn.
    if (script)
        script(dialog);
}
} // namespace framework
