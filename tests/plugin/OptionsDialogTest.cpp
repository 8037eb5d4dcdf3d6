// The options dialog of the import, run through the command Tarvex as a user meets it: what it
// shows, what its clicks enable, and what it remembers.
#include <gtest/gtest.h>

#include "CommandSession.h"
#include "DrawingContents.h"
#include "ExpectedEntities.h"
#include "testsupport/FixtureFiles.h"
#include "framework/CommandIds.h"
#include "framework/DialogSession.h"
#include "framework/ModuleState.h"
#include "framework/TextEncoding.h"
#include "testsupport/Files.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
using framework::DialogSession;

// Control ids in the options dialog, as the resource test finds them in template 21000: the two
// radio buttons, the mesh type list and the warning check box.
constexpr int kMesh = 8000;
constexpr int kEdgeCurves = 8001;
constexpr int kMeshType = 200;
constexpr int kWarning = 201;

// A snapshot of the dialog. It is compared whole, so one failing EXPECT_EQ prints every field
// through operator<< below.
struct Shown
{
    int surface;  // index of the checked radio button, -1 for none
    int meshType; // list selection
    int warning;  // check state
    // These two enable states are what the enable-rule test checks after each action.
    bool listEnabled;
    bool warningEnabled;

    bool operator==(const Shown& other) const
    {
        return surface == other.surface && meshType == other.meshType && warning == other.warning &&
               listEnabled == other.listEnabled && warningEnabled == other.warningEnabled;
    }
};

// gtest prints a Shown in failure messages with this, e.g. "{surface 1, mesh type 2, warning 0,
// list disabled, check box disabled}".
std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << "{surface " << shown.surface << ", mesh type " << shown.meshType << ", warning "
               << shown.warning << ", list " << (shown.listEnabled ? "enabled" : "disabled") << ", check box "
               << (shown.warningEnabled ? "enabled" : "disabled") << "}";
}

Shown Read(const DialogSession& dialog)
{
    // Mesh is checked first, so it gives 0; otherwise Edge curves gives 1, otherwise -1. These are
    // the same numbers the stored surface type uses: after clicking Edge curves, OK stores 1.
    const int surface = dialog.Control(kMesh)->check == 1         ? 0
                        : dialog.Control(kEdgeCurves)->check == 1 ? 1
                                                                  : -1;
    // The mesh type is the list's selection index, which matches the stored mesh type; -1 means no
    // item is selected.
    return {surface, dialog.Control(kMeshType)->selection, dialog.Control(kWarning)->check,
            dialog.Control(kMeshType)->enabled, dialog.Control(kWarning)->enabled};
}

// A session whose file dialog picks a file that reads nothing, so only the dialog matters.
class OptionsDialog : public testing::Test
{
protected:
    // Both answers are set before Run, because the command asks for the file and then shows the
    // dialog while it runs. A file the test already wrote, such as box.igs, keeps its contents;
    // otherwise an empty file is made, so the import reads nothing.
    void RunImport(framework::ScriptedUserInterface::DialogScript script, std::string file = "nothing.txt")
    {
        const auto path = session.files() / file;
        if (!std::filesystem::exists(path))
            WriteFile(path, "");
        // The file dialog answer is wide text, converted from the UTF-8 path.
        session.ui().AnswerFileDialog(framework::FromUtf8(path.string()));
        session.ui().AnswerDialog(std::move(script));
        session.Run(L"Tarvex");
    }

    // gtest makes a new fixture for each test, so each test gets its own session, settings folder
    // and file folder.
    CommandSession session;
};
} // namespace

// The dialog resource as the module registers it: the frame, and every control in template order
// (which is the tab order and decides the radio group) with its class, id, text, styles and place
// in dialog units; then the items that its initialisation data puts in the list, in list order.
TEST_F(OptionsDialog, ResourceHoldsItsControlsWithTheirTextsAndPlaces)
{
    using framework::ControlClass;
    // The module state is found from the address of a function exported by the loaded library, so
    // the resource search runs in that library.
    AFX_MODULE_STATE* moduleState =
        framework::ModuleStateFromAddress(reinterpret_cast<const void*>(session.library().getAPIVersion));
    framework::DialogTemplate dialog;
    framework::DialogInitData init;
    // ASSERT stops the test here, so nothing below reads a template that was never filled in.
    ASSERT_TRUE(moduleState->FindDialogResource(21000, dialog, init));
    EXPECT_EQ(dialog.id, 21000u);
    EXPECT_EQ(dialog.caption, L"Tarvex Options");
    EXPECT_EQ(dialog.fontName, L"MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.style, DWORD(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    // The four numbers are compared as one vector, so a mismatch shows all of them together.
    EXPECT_EQ((std::vector<int>{dialog.x, dialog.y, dialog.width, dialog.height}),
              (std::vector<int>{0, 0, 217, 105}));

    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    // Listed in template order. The radio group starts at Mesh, which has WS_GROUP, and ends at
    // the next control with WS_GROUP, the "Mesh type" static. So both radio buttons are in one
    // group.
    const framework::DialogControlTemplate expected[] = {
        {ControlClass::Button, kMesh, L"Mesh", kChild | BS_AUTORADIOBUTTON | WS_GROUP, 71, 7, 33, 10},
        {ControlClass::Button, kEdgeCurves, L"Edge curves", kChild | BS_AUTORADIOBUTTON, 70, 55, 56, 10},
        {ControlClass::ComboBox, kMeshType, L"", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 123, 20,
         68, 93},
        {ControlClass::Button, kWarning, L"Display polyface mesh limit warning",
         kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 84, 37, 126, 10},
        {ControlClass::Button, IDOK, L"&OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 54, 84, 50, 14},
        {ControlClass::Button, IDCANCEL, L"&Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 112, 84, 50, 14},
        {ControlClass::Static, IDC_STATIC, L"Mesh type", kChild | SS_LEFT | WS_GROUP, 84, 22, 34, 8},
        {ControlClass::Static, IDC_STATIC, L"", kChild | SS_ETCHEDHORZ, 7, 74, 203, 1},
        {ControlClass::Static, IDC_STATIC, L"Import surfaces as", kChild | SS_LEFT | WS_GROUP, 7, 7, 58, 8},
    };
    // The count is asserted first, so indexing controls[i] below stays within range.
    ASSERT_EQ(dialog.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const framework::DialogControlTemplate& control = dialog.controls[i];
        // Every failure inside the loop names the control's index and text.
        SCOPED_TRACE(testing::Message()
                     << "control " << i << " \"" << framework::ToUtf8(expected[i].text) << "\"");
        EXPECT_EQ(control.controlClass, expected[i].controlClass);
        EXPECT_EQ(control.id, expected[i].id);
        EXPECT_EQ(control.text, expected[i].text);
        EXPECT_EQ(control.style, expected[i].style);
        EXPECT_EQ((std::vector<int>{control.x, control.y, control.width, control.height}),
                  (std::vector<int>{expected[i].x, expected[i].y, expected[i].width, expected[i].height}));
    }

    EXPECT_EQ(init.id, 21000u);
    std::vector<std::pair<int, std::wstring>> items;
    for (const framework::DialogInitEntry& entry : init.entries)
        items.emplace_back(entry.controlId, entry.text);
    // Each item's position is the mesh type index the other tests use: 0 Polyface Mesh, 1 3D
    // Faces, 2 Lines, 3 Points.
    EXPECT_EQ(items, (std::vector<std::pair<int, std::wstring>>{{kMeshType, L"Polyface Mesh"},
                                                                {kMeshType, L"3D Faces"},
                                                                {kMeshType, L"Lines"},
                                                                {kMeshType, L"Points"}}));
}

TEST_F(OptionsDialog, FirstRunShowsDefaults)
{
    // Nothing has been stored in this session's settings folder yet, so the dialog shows its
    // defaults: Mesh, Polyface Mesh, warning checked, and both dependent controls enabled.
    RunImport(
        [](DialogSession& dialog)
        {
            EXPECT_EQ(dialog.TemplateId(), 21000u);
            EXPECT_EQ(dialog.Caption(), L"Tarvex Options");
            EXPECT_EQ(dialog.Control(kMeshType)->items,
                      (std::vector<std::wstring>{L"Polyface Mesh", L"3D Faces", L"Lines", L"Points"}));
            EXPECT_EQ(Read(dialog), (Shown{0, 0, 1, true, true}));
            dialog.Cancel();
        });
    // Cancelling the dialog cancels the whole command.
    EXPECT_EQ(session.TakeOutput(), L"Failure [Command cancelled]\n");
    // A default StoredOptions is all kMissing, which is what Read returns when no value exists.
    EXPECT_EQ(StoredOptions::Read(), StoredOptions{}) << "Cancel wrote settings";
}

TEST_F(OptionsDialog, OkStoresAndNextRunShowsStoredValues)
{
    RunImport(
        [](DialogSession& dialog)
        {
            // The list and check box are changed before Edge curves is clicked, because under Edge
            // curves both are disabled.
            dialog.SetCheck(kWarning, 0);
            dialog.Select(kMeshType, 2);
            dialog.Click(kEdgeCurves);
            dialog.Ok();
        });
    // The chosen file is empty, so 0 objects are imported.
    EXPECT_EQ(session.TakeOutput(), L"Successfully imported 0 objects\n");
    // Surface 1 is Edge curves, mesh type 2 is Lines, and warning 0 is unchecked.
    EXPECT_EQ(StoredOptions::Read(), (StoredOptions{1, 2, 0}));

    RunImport(
        [](DialogSession& dialog)
        {
            // Disabled controls still show their stored values, and OK writes them back.
            EXPECT_EQ(Read(dialog), (Shown{1, 2, 0, false, false}));
            dialog.Ok();
        });
    EXPECT_EQ(StoredOptions::Read(), (StoredOptions{1, 2, 0}));
}

TEST_F(OptionsDialog, CancelAfterChangesWritesNothing)
{
    // The stored values differ from the defaults and from what the script picks, so any write on
    // Cancel would show.
    const StoredOptions stored{0, 3, 1};
    stored.Write();
    RunImport(
        [](DialogSession& dialog)
        {
            dialog.Select(kMeshType, 1);
            dialog.Click(kEdgeCurves);
            dialog.Cancel();
        });
    EXPECT_EQ(session.TakeOutput(), L"Failure [Command cancelled]\n");
    EXPECT_EQ(StoredOptions::Read(), stored);
}

// The enable rules after each click: the list only under "Mesh", the check box only for a polyface
// mesh under "Mesh".
TEST_F(OptionsDialog, EnableRulesFollowEveryClick)
{
    // The action names the step in failure traces. act reports whether the control took the
    // action. The two flags are the enable states expected afterwards.
    struct Step
    {
        const char* action;
        std::function<bool(DialogSession&)> act;
        bool listEnabled;
        bool warningEnabled;
    };
    // Trace: selecting 3D Faces (index 1) disables the check box but keeps the list enabled. "Mesh
    // again" still leaves the check box disabled, because the list still holds 3D Faces. Only
    // Polyface Mesh (index 0) under Mesh enables it.
    const std::vector<Step> steps = {
        {"Edge curves", [](DialogSession& d) { return d.Click(kEdgeCurves); }, false, false},
        {"Mesh", [](DialogSession& d) { return d.Click(kMesh); }, true, true},
        {"3D Faces", [](DialogSession& d) { return d.Select(kMeshType, 1); }, true, false},
        {"Edge curves again", [](DialogSession& d) { return d.Click(kEdgeCurves); }, false, false},
        {"Mesh again", [](DialogSession& d) { return d.Click(kMesh); }, true, false},
        {"Points", [](DialogSession& d) { return d.Select(kMeshType, 3); }, true, false},
        {"Polyface Mesh", [](DialogSession& d) { return d.Select(kMeshType, 0); }, true, true},
    };
    RunImport(
        [&](DialogSession& dialog)
        {
            for (const Step& step : steps)
            {
                SCOPED_TRACE(step.action);
                // Each action must take effect, or the enable checks after it would test a state
                // nobody reached.
                ASSERT_TRUE(step.act(dialog));
                const Shown shown = Read(dialog);
                EXPECT_EQ(shown.listEnabled, step.listEnabled);
                EXPECT_EQ(shown.warningEnabled, step.warningEnabled);
            }
            // Under "Edge curves" the list takes no selection.
            dialog.Click(kEdgeCurves);
            // Under Edge curves the list is disabled, so Select reports false.
            EXPECT_FALSE(dialog.Select(kMeshType, 2));
            dialog.Cancel();
        });
}

// Stored values that no control can show come back as -1: no radio button or no list item is
// selected, the dependent controls are disabled, and OK writes -1.
TEST_F(OptionsDialog, StoredValuesOutsideTheListsReadBackAsNone)
{
    // The values stored before the run, what the dialog then shows, and what OK writes back.
    struct Case
    {
        StoredOptions stored;
        Shown shown;
        StoredOptions written;
    };
    // Trace: surface 5 matches neither radio (0 or 1), so it shows -1 and both dependent controls
    // are disabled. Mesh type 7 is past the four items, and -4 is below them, so both show -1.
    // With no Polyface Mesh selected, the check box is disabled even under Mesh.
    const std::vector<Case> cases = {
        {{5, 0, 1}, {-1, 0, 1, false, false}, {-1, 0, 1}},
        {{0, 7, 1}, {0, -1, 1, true, false}, {0, -1, 1}},
        {{1, -4, 0}, {1, -1, 0, false, false}, {1, -1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored.surfaceType << ", " << c.stored.meshType);
        // Each case writes its own values first, because OK in the previous case overwrote them.
        c.stored.Write();
        RunImport(
            [&](DialogSession& dialog)
            {
                EXPECT_EQ(Read(dialog), c.shown);
                dialog.Ok();
            });
        EXPECT_EQ(StoredOptions::Read(), c.written);
        // The command's output is discarded, so it does not carry over into the next case.
        session.TakeOutput();
    }
}

// With no mesh type chosen the meshes are read and counted but none is added.
TEST_F(OptionsDialog, NoMeshTypeImportsNoMeshes)
{
    // The box fixture is written into the session's file folder and imported instead of the empty
    // file.
    const std::string box = (session.files() / "box.igs").string();
    WriteBoxFile(box);
    // Mesh type 7 matches no list item, so the dialog shows -1 and OK stores -1.
    StoredOptions{0, 7, 1}.Write();
    RunImport([](DialogSession& dialog) { dialog.Ok(); }, "box.igs");

    testsupport::GeometrySet geometry;
    // The same file is read separately to work out what the import should produce. The file must
    // hold meshes for the test to mean anything.
    ASSERT_TRUE(geometry.Read(box, 0));
    ASSERT_GT(geometry.meshes.Count(), 0);
    // The reported count is every element read, meshes included, even though no mesh is added.
    EXPECT_EQ(session.TakeOutput(),
              L"Successfully imported " + std::to_wstring(geometry.ElementCount()) + L" objects\n");
    // Mesh type -1 tells ExpectedEntities to leave the meshes out.
    EXPECT_EQ(ModelSpaceEntities(session.database()), ExpectedEntities(geometry, -1));
}
} // namespace tarvex_test
