/*
 * Answers the message boxes, file dialogs and import options dialog that commands open.
 * RunModalDialog reads the options the dialog shows and, for the import options dialog, loads and
 * checks the stored options; then either the terminal runs the dialog or the command-line answer
 * sets its controls, and after a confirmed end one line names the options used.
 * AnswerImportOptions clicks the controls in the order a user must: Mesh first, then the warning
 * and the mesh type, then Edge curves when asked. A file dialog is cancelled on request, else
 * answered by --file, else asked at the terminal, else refused; an accepted path becomes the last
 * file.
 */
#include "DialogAnswers.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <utility>

#include "HostMessages.h"
#include "ImportOptionsLine.h"
#include "StandardStreams.h"
#include "StoredImportOptions.h"
#include "brelix/ImportVocabulary.h"
#include "framework/CommandIds.h"
#include "framework/DialogSession.h"
#include "framework/ProgressLine.h"
#include "framework/TextEncoding.h"
#include "framework/UserInterface.h"

namespace cadhost
{
namespace
{
using framework::ControlKind;
using framework::ControlState;
using framework::DialogSession;

// Controls are found by these captions, so they must equal the dialog's button text.
constexpr const wchar_t* kMeshButton = L"Mesh";
constexpr const wchar_t* kCurvesButton = L"Edge curves";

// Gives a copy of the first control of that kind in the dialog's order; the first combo box and
// the first check box are taken as the mesh-type list and the warning box.
std::optional<ControlState> FirstOfKind(const DialogSession& dialog, ControlKind kind)
{
    for (const ControlState& control : dialog.Controls())
        if (control.kind == kind)
            return control;
    return std::nullopt;
}

// The radio button that shows surfaces as meshes or as edge curves.
bool ChooseSurfaces(DialogSession& dialog, bool asCurves)
{
    // False when no control with that caption could be clicked.
    return dialog.ClickText(asCurves ? kCurvesButton : kMeshButton);
}

// "~" and "~/..." as a shell reads them.
std::wstring WithHomeFolder(const std::wstring& path)
{
    // Returns the path as given when HOME is unset or empty, or when the path is neither "~" nor
    // starts with "~/", so "~user" stays as typed; HOME=/home/u and "~/a.igs" give
    // "/home/u/a.igs".
    const char* home = std::getenv("HOME");
    if (!home || !*home || path.empty() || path[0] != L'~' || (path.size() > 1 && path[1] != L'/'))
        return path;
    return framework::FromUtf8(home) + path.substr(1);
}
} // namespace

std::optional<ImportOptionsState> ShownImportOptions(const DialogSession& dialog)
{
    const std::optional<ControlState> list = FirstOfKind(dialog, ControlKind::ComboBox);
    const std::optional<ControlState> check = FirstOfKind(dialog, ControlKind::AutoCheckBox);
    const std::optional<int> meshButton = dialog.FindControlByText(kMeshButton);
    const std::optional<int> curvesButton = dialog.FindControlByText(kCurvesButton);
    // All four controls must be there; a dialog lacking any of them is not the import options
    // dialog.
    if (!list || !check || !meshButton || !curvesButton)
        return std::nullopt;
    ImportOptionsState shown;
    // With neither radio button checked, surfaceType stays -1.
    if (dialog.Control(*meshButton)->check == 1)
        shown.surfaceType = brelix::kSurfacesAsMeshes;
    else if (dialog.Control(*curvesButton)->check == 1)
        shown.surfaceType = brelix::kSurfacesAsCurves;
    shown.meshType = list->selection;
    // Any check state other than 1 counts as off.
    shown.warning = check->check == 1 ? 1 : 0;
    return shown;
}

bool AnswerImportOptions(DialogSession& dialog, const ImportOptionsAnswer& answer, std::string& problem)
{
    if (answer.cancel)
    {
        dialog.Cancel();
        return true;
    }
    const std::optional<ImportOptionsState> shown = ShownImportOptions(dialog);
    if (!shown)
    {
        problem = "the options dialog does not have the controls of the import options";
        dialog.Cancel();
        return false;
    }
    // ShownImportOptions gave a value just above, so both controls exist.
    const int listId = FirstOfKind(dialog, ControlKind::ComboBox)->id;
    const int checkId = FirstOfKind(dialog, ControlKind::AutoCheckBox)->id;
    auto fail = [&](const char* what)
    {
        problem = what;
        dialog.Cancel();
        return false;
    };

    // An explicit --surfaces wins; otherwise a given mesh type or warning chooses meshes;
    // otherwise the dialog's choice stays, so --mesh-type alone on a dialog showing Edge curves
    // ends on Mesh.
    bool asCurves = shown->surfaceType == brelix::kSurfacesAsCurves;
    if (answer.surfacesAsCurves)
        asCurves = *answer.surfacesAsCurves;
    else if (answer.meshType || answer.warning)
        asCurves = false;
    // The list and the check box are enabled only under "Mesh", the check box only for polyface
    // meshes: go there first, as a user must.
    if (!ChooseSurfaces(dialog, false))
        return fail("cannot choose \"Mesh\" in the options dialog");
    if (answer.warning)
    {
        // The list is put on polyface mesh first, where the check box is enabled; the wanted mesh
        // type is chosen after, so the list ends on it.
        if (!dialog.Select(listId, brelix::kPolyfaceMesh) ||
            !dialog.SetCheck(checkId, *answer.warning ? 1 : 0))
            return fail("cannot set the polyface mesh limit warning in the options dialog");
    }
    // A shown value outside the list, such as -1 for no selection, falls back to kDefaultMeshType.
    int meshType = answer.meshType ? *answer.meshType : shown->meshType;
    if (!brelix::IsMeshType(meshType))
        meshType = brelix::kDefaultMeshType;
    if (!dialog.Select(listId, meshType))
        return fail("cannot choose the mesh type in the options dialog");
    // Edge curves is chosen last, once the mesh controls have been set while they were enabled.
    if (asCurves && !ChooseSurfaces(dialog, true))
        return fail("cannot choose how surfaces are imported in the options dialog");
    dialog.Ok();
    return true;
}

DialogAnswers::DialogAnswers(DialogAnswerSettings settings, std::istream& in, std::ostream& out,
                             std::ostream& err)
    : m_settings(std::move(settings)), m_out(out), m_batch(out), m_terminal(in, out)
{
}

int DialogAnswers::ShowMessageBox(const framework::MessageBoxRequest& request)
{
    // A box may come in the middle of a stage (the polyface mesh limit while adding).
    framework::ProgressClear();
    // A box with one button needs no answer; one with a choice is asked at a terminal.
    if (m_settings.terminal && framework::MessageBoxButtons(request.flags).size() > 1)
        return m_terminal.ShowMessageBox(request);
    return m_batch.ShowMessageBox(request);
}

int DialogAnswers::ShowFileDialog(const framework::FileDialogRequest& request, std::wstring& path)
{
    framework::ProgressClear();
    int chosen = IDCANCEL;
    // Cancelling wins over --file and the terminal.
    if (m_settings.cancelFileDialog)
        return IDCANCEL;
    if (m_settings.file)
    {
        // --file answers every file dialog with the same path.
        path = *m_settings.file;
        chosen = IDOK;
    }
    else if (m_settings.terminal)
        chosen = AskForFile(request, path);
    else
        SayFailure("a file dialog asked for a file and none was given (--file)");
    // Only an accepted path is kept; a cancel leaves the last file as it was.
    if (chosen == IDOK)
        m_lastFile = framework::ToUtf8(path);
    return chosen;
}

int DialogAnswers::AskForFile(const framework::FileDialogRequest& request, std::wstring& path)
{
    for (;;)
    {
        const int chosen = m_terminal.ShowFileDialog(request, path);
        if (chosen != IDOK)
            return chosen;
        // "~" is expanded before the check, and the expanded path is what is given back.
        path = WithHomeFolder(path);
        // What the framework will open: a name without extension gets the default one.
        std::filesystem::path file = std::filesystem::u8path(framework::ToUtf8(path));
        // Adds the default extension only to a name without one, so "part" with "igs" is checked
        // as "part.igs"; a path ending in "/" has no filename and is left as it is.
        if (!request.defaultExtension.empty() && !file.filename().empty() && !file.has_extension())
            file += "." + framework::ToUtf8(request.defaultExtension);
        std::error_code error;
        // Save dialogs accept any name; an open dialog asks again until the name is a regular
        // file, and the error_code forms report a bad path as false instead of throwing.
        if (!request.openMode || std::filesystem::is_regular_file(file, error))
            return IDOK;
        m_out << (std::filesystem::exists(file, error) ? "Not a file: " : "No such file: ") << file.u8string()
              << "\n";
    }
}

void DialogAnswers::RunModalDialog(framework::DialogSession& dialog)
{
    framework::ProgressClear();
    // The stored options are read and warned about only for the import options dialog; other modal
    // dialogs skip this.
    const std::optional<ImportOptionsState> shown = ShownImportOptions(dialog);
    StoredImportOptions stored;
    if (shown)
    {
        stored = ReadStoredImportOptions();
        WarnAboutUnusableSettings(stored);
        WarnAboutValuesOutOfList(stored);
    }
    // The terminal runs the dialog only when no option answer was given; one answer, such as
    // --warning, makes the command line answer the whole dialog.
    const bool atTerminal = !m_settings.options.Given() && m_settings.terminal;
    if (atTerminal)
        m_terminal.RunModalDialog(dialog);
    else
    {
        std::string problem;
        if (!AnswerImportOptions(dialog, m_settings.options, problem))
            SayFailure(problem);
    }
    if (shown)
        WarnAboutSettingsProblems(); // storing the options chosen, as the dialog ended
    // The options line is printed only after a confirmed end; a cancel or a failed answer prints
    // nothing.
    if (shown && dialog.Ended() && dialog.Result() == IDOK)
    {
        // The dialog has ended; its members hold what the import uses, the controls still show it.
        if (const std::optional<ImportOptionsState> used = ShownImportOptions(dialog))
        {
            // `shown` is the state before any answer and `used` the state after, so the line can
            // say where each value came from.
            m_out << ImportOptionsLine(*shown, *used, m_settings.options, stored, atTerminal) << '\n';
            FlushOutput(m_out);
        }
    }
}
} // namespace cadhost
