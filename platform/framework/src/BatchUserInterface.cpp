/*
 * A user interface with no person at it: each message box becomes one "[caption] text" line on a
 * stream, standard output by default, and answers with its default button, while file dialogs
 * cancel with an empty path and modal dialogs return at once, still open.
 */
#include "framework/BatchUserInterface.h"

#include <iostream>

#include "framework/CommandIds.h"
#include "framework/TextEncoding.h"

namespace framework
{
BatchUserInterface::BatchUserInterface() : m_out(&std::cout) {}

BatchUserInterface::BatchUserInterface(std::ostream& out) : m_out(&out) {}

int BatchUserInterface::ShowMessageBox(const MessageBoxRequest& request)
{
    *m_out << '[' << ToUtf8(request.caption) << "] " << ToUtf8(request.text) << '\n';
    m_out->flush();
    return MessageBoxDefaultButton(request.flags);
}

int BatchUserInterface::ShowFileDialog(const FileDialogRequest&, std::wstring& path)
{
    path.clear();
    return IDCANCEL;
}

void BatchUserInterface::RunModalDialog(DialogSession&)
{
    // Left open, the dialog is closed, which cancels it.
}
} // namespace framework
