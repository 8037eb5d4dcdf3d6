#include "DialogAnswers.h"

#include <ostream>
#include <utility>

#include "framework/CommandIds.h"
#include "framework/DialogSession.h"
#include "framework/TextEncoding.h"
#include "framework/UserInterface.h"

namespace cadhost
{
namespace
{
using framework::ControlKind;
using framework::ControlState;
using framework::DialogSession;

constexpr int kPolyfaceMesh = 0;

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
    return dialog.ClickText(asCurves ? L"Edge curves" : L"Mesh");
}
} // namespace

bool AnswerImportOptions(DialogSession& dialog, const ImportOptionsAnswer& answer, std::string& problem)
{
    if (answer.cancel)
    {
        dialog.Cancel();
        return true;
    }
    const std::optional<ControlState> list = FirstOfKind(dialog, ControlKind::ComboBox);
    const std::optional<ControlState> check = FirstOfKind(dialog, ControlKind::AutoCheckBox);
    const std::optional<int> meshButton = dialog.FindControlByText(L"Mesh");
    const std::optional<int> curvesButton = dialog.FindControlByText(L"Edge curves");
    if (!list || !check || !meshButton || !curvesButton)
    {
        problem = "the options dialog does not have the controls of the import options";
        dialog.Cancel();
        return false;
    }
    const bool wasCurves = dialog.Control(*curvesButton)->check == 1;
    const int shownMeshType = list->selection;

    auto fail = [&](const char* what)
    {
        problem = what;
        dialog.Cancel();
        return false;
    };
    // The list and the check box are enabled only under "Mesh", the check box only for polyface
    // meshes: go there first, as a user must.
    if (answer.meshType || answer.warning)
    {
        if (!ChooseSurfaces(dialog, false))
            return fail("cannot choose \"Mesh\" in the options dialog");
        if (answer.warning)
        {
            if (!dialog.Select(list->id, kPolyfaceMesh) ||
                !dialog.SetCheck(check->id, *answer.warning ? 1 : 0))
                return fail("cannot set the polyface mesh limit warning in the options dialog");
        }
        const int meshType = answer.meshType ? *answer.meshType : shownMeshType;
        if (meshType >= 0 && !dialog.Select(list->id, meshType))
            return fail("cannot choose the mesh type in the options dialog");
    }
    const bool asCurves = answer.surfacesAsCurves ? *answer.surfacesAsCurves : wasCurves;
    if ((answer.surfacesAsCurves || answer.meshType || answer.warning) && !ChooseSurfaces(dialog, asCurves))
        return fail("cannot choose how surfaces are imported in the options dialog");
    dialog.Ok();
    return true;
}

DialogAnswers::DialogAnswers(DialogAnswerSettings settings, std::istream& in, std::ostream& out,
                             std::ostream& err)
    : m_settings(std::move(settings)), m_err(err), m_batch(out), m_terminal(in, out)
{
}

int DialogAnswers::ShowMessageBox(const framework::MessageBoxRequest& request)
{
    // A box with one button needs no answer; one with a choice is asked at a terminal.
    if (m_settings.terminal && framework::MessageBoxButtons(request.flags).size() > 1)
        return m_terminal.ShowMessageBox(request);
    return m_batch.ShowMessageBox(request);
}

int DialogAnswers::ShowFileDialog(const framework::FileDialogRequest& request, std::wstring& path)
{
    if (m_settings.cancelFileDialog)
        return IDCANCEL;
    if (m_settings.file)
    {
        path = *m_settings.file;
        return IDOK;
    }
    if (m_settings.terminal)
        return m_terminal.ShowFileDialog(request, path);
    m_err << "cadhost: a file dialog asked for a file and none was given (--file)" << std::endl;
    return IDCANCEL;
}

void DialogAnswers::RunModalDialog(framework::DialogSession& dialog)
{
    if (!m_settings.options.Given() && m_settings.terminal)
    {
        m_terminal.RunModalDialog(dialog);
        return;
    }
    std::string problem;
    if (!AnswerImportOptions(dialog, m_settings.options, problem))
        m_err << "cadhost: " << problem << std::endl;
}
} // namespace cadhost
