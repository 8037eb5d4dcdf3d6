#pragma once
// How the host answers the dialogs and message boxes of the commands it runs: from its command line
// where the user gave answers there, at the terminal where it has one and no answer was given, and
// otherwise as a batch program does (message boxes printed as "[caption] text" and confirmed, the
// options dialog confirmed as shown, a file dialog without an answer cancelled).
#include <iosfwd>
#include <optional>
#include <string>

#include "framework/BatchUserInterface.h"
#include "framework/TerminalUserInterface.h"
#include "framework/UserInterface.h"

namespace cadhost
{
// The answers for the import options dialog; nullopt leaves a control as the dialog shows it.
struct ImportOptionsAnswer
{
    std::optional<bool> surfacesAsCurves; // "Mesh" (false) or "Edge curves" (true)
    std::optional<int> meshType;          // item of the mesh-type list (brelix::MeshType)
    std::optional<bool> warning;          // the polyface mesh limit warning check box
    bool cancel = false;

    bool Given() const { return cancel || surfacesAsCurves || meshType || warning; }
};

struct DialogAnswerSettings
{
    std::optional<std::wstring> file; // the file chosen in every file dialog
    bool cancelFileDialog = false;
    ImportOptionsAnswer options;
    bool terminal = false; // ask at the terminal where no answer was given
};

// The options dialog's three choices as its controls show them; -1 where a list or a radio group
// shows no choice.
struct ImportOptionsState
{
    int surfaceType = -1;
    int meshType = -1;
    int warning = 0;
};

class DialogAnswers : public framework::UserInterface
{
public:
    DialogAnswers(DialogAnswerSettings settings, std::istream& in, std::ostream& out, std::ostream& err);

    int ShowMessageBox(const framework::MessageBoxRequest& request) override;
    int ShowFileDialog(const framework::FileDialogRequest& request, std::wstring& path) override;
    void RunModalDialog(framework::DialogSession& dialog) override;

    // The file chosen in the last file dialog that was not cancelled (UTF-8); empty before one.
    const std::string& LastFile() const { return m_lastFile; }
    void ForgetLastFile() { m_lastFile.clear(); }

private:
    // Asks for a file at the terminal until one that exists is named (open dialogs) or the user
    // cancels; "~" stands for the home folder.
    int AskForFile(const framework::FileDialogRequest& request, std::wstring& path);

    DialogAnswerSettings m_settings;
    std::ostream& m_out;
    framework::BatchUserInterface m_batch;
    framework::TerminalUserInterface m_terminal;
    std::string m_lastFile;
};

// The choices the options dialog shows, or nullopt for a dialog without the import options'
// controls.
std::optional<ImportOptionsState> ShownImportOptions(const framework::DialogSession& dialog);

// Sets the options dialog's controls as `answer` says, the way a user would click them, and confirms
// it (or cancels it when asked to). A mesh type or a warning given without the surfaces chooses
// meshes, which they are about; a radio group or list left without a choice (a stored value outside
// its list) gets the dialog's default. False, with the dialog cancelled, when a control could not be
// set; `problem` then says which.
bool AnswerImportOptions(framework::DialogSession& dialog, const ImportOptionsAnswer& answer,
                         std::string& problem);
} // namespace cadhost
