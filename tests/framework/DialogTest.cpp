/*
 * Drives the CDialog emulation through a scripted user interface instead of a screen. A template
 * registered as a module resource describes the controls, DoModal builds them, and each test's
 * script acts on the open dialog through a DialogSession. Meanwhile the dialog's message map, DDX
 * and enable rules run as they would for a user. DialogTest makes ScriptedUserInterface the active
 * interface for each test, and Run presets the three data members, queues one script and returns
 * DoModal's result.
 */
#include <gtest/gtest.h>

#include "framework/CDialog.h"
#include "framework/CommandIds.h"
#include "framework/DialogSession.h"
#include "framework/ModuleState.h"
#include "framework/ScriptedUserInterface.h"

using framework::ControlClass;
using framework::ControlKind;
using framework::DialogSession;

namespace
{
constexpr UINT kTemplateId = 23000;
// DDX_Radio is given only kFirstRadio. The radio group runs from that WS_GROUP button to the next
// WS_GROUP control, and its radio buttons count from 0, so Mesh is 0 and Edge curves is 1.
constexpr int kFirstRadio = 8100, kSecondRadio = 8101, kList = 300, kCheck = 301;

// A dialog laid out like an options dialog: a radio group, a list and a check box under the first
// radio button, OK and Cancel, and labels that close the radio group.
framework::DialogTemplate OptionsLikeTemplate()
{
    const DWORD child = WS_CHILD | WS_VISIBLE;
    framework::DialogTemplate t;
    t.id = kTemplateId;
    t.caption = L"Test Options";
    t.fontName = L"MS Sans Serif";
    t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.width = 217;
    t.height = 105;
    // The "Mesh type" label carries WS_GROUP and so closes the radio group begun at Mesh. The
    // separator is the last entry, which the first test checks as seen[7].
    t.controls = {
        {ControlClass::Button, kFirstRadio, L"Mesh", child | BS_AUTORADIOBUTTON | WS_GROUP, 71, 7, 33, 10},
        {ControlClass::Button, kSecondRadio, L"Edge curves", child | BS_AUTORADIOBUTTON, 70, 55, 56, 10},
        {ControlClass::ComboBox, kList, L"", child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 123, 20, 68,
         93},
        {ControlClass::Button, kCheck, L"Warn me", child | BS_AUTOCHECKBOX | WS_TABSTOP, 84, 37, 126, 10},
        {ControlClass::Button, IDOK, L"&OK", child | BS_DEFPUSHBUTTON | WS_TABSTOP, 54, 84, 50, 14},
        {ControlClass::Button, IDCANCEL, L"&Cancel", child | BS_PUSHBUTTON | WS_TABSTOP, 112, 84, 50, 14},
        {ControlClass::Static, IDC_STATIC, L"Mesh type", child | SS_LEFT | WS_GROUP, 84, 22, 34, 8},
        {ControlClass::Static, IDC_STATIC, L"", child | SS_ETCHEDHORZ, 7, 74, 203, 1},
    };
    return t;
}

framework::DialogInitData OptionsLikeInit()
{
    // The combo box is filled in this order, so selection 0 is "Polyface Mesh", 1 is "3D Faces", 2
    // is "Lines" and 3 is "Points".
    return {kTemplateId,
            {{kList, L"Polyface Mesh"}, {kList, L"3D Faces"}, {kList, L"Lines"}, {kList, L"Points"}}};
}

// Its dialog class: data exchange, and enable rules run from the message map.
class TestOptionsDialog : public CDialog
{
public:
    using CDialog::CDialog;

    // m_warning is the check box state, m_meshType the combo box index and m_surfaceType the radio
    // index. -1 means no selection.
    int m_warning = 0;
    int m_meshType = -1;
    int m_surfaceType = -1;
    // Counts OnOptionChanged calls only. The check box has no message-map entry, so toggling it
    // never adds to the count.
    int m_changes = 0;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // ApplyEnableRules reads the members, not the controls, so it runs after the base
        // initialisation has shown the presets.
        ApplyEnableRules();
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, kCheck, m_warning);
        DDX_CBIndex(pDX, kList, m_meshType);
        DDX_Radio(pDX, kFirstRadio, m_surfaceType);
    }

    void OnOptionChanged()
    {
        ++m_changes;
        // Copies all three controls into the members before the rules read them. This exchange is
        // also why a later Cancel still leaves the clicked values in the members.
        UpdateData(TRUE);
        ApplyEnableRules();
    }

    void ApplyEnableRules()
    {
        // The list is enabled only while Mesh (radio 0) is chosen, and the warning only while
        // Polyface Mesh (index 0) is also selected. With surface 0 and mesh 1, the list is on and
        // the check box is off, as the first test expects.
        GetDlgItem(kList)->EnableWindow(m_surfaceType == 0);
        GetDlgItem(kCheck)->EnableWindow(m_surfaceType == 0 && m_meshType == 0);
    }

    DECLARE_MESSAGE_MAP()
};

// Both radio buttons and the list's selection change share one handler. The check box is left out
// on purpose, and the click-count test relies on that.
BEGIN_MESSAGE_MAP(TestOptionsDialog, CDialog)
ON_BN_CLICKED(kFirstRadio, &TestOptionsDialog::OnOptionChanged)
ON_BN_CLICKED(kSecondRadio, &TestOptionsDialog::OnOptionChanged)
ON_CBN_SELCHANGE(kList, &TestOptionsDialog::OnOptionChanged)
END_MESSAGE_MAP()

// The template is a resource of the test executable's module, as a module's dialogs are.
const framework::DialogResourceRegistration kResource(AfxGetStaticModuleState(), OptionsLikeTemplate(),
                                                      OptionsLikeInit());

class DialogTest : public ::testing::Test
{
protected:
    framework::ScriptedUserInterface ui;
    // ScopedUserInterface makes `ui` the active interface for the test's lifetime. It is declared
    // after `ui`, so it is destroyed first and never outlives it.
    framework::ScopedUserInterface active{ui};

    // Runs the dialog with presets and a script; returns DoModal's result.
    INT_PTR Run(TestOptionsDialog& dialog, int surface, int mesh, int warning,
                framework::ScriptedUserInterface::DialogScript script)
    {
        dialog.m_surfaceType = surface;
        dialog.m_meshType = mesh;
        dialog.m_warning = warning;
        // The script answers the next dialog that opens. A script that returns without closing the
        // dialog leaves it to be cancelled.
        ui.AnswerDialog(std::move(script));
        return dialog.DoModal();
    }
};

// Looks controls up by id. IDC_STATIC appears twice, so looking it up would give the first label.
const framework::ControlState& At(const std::vector<framework::ControlState>& controls, int id)
{
    for (const auto& c : controls)
        if (c.id == id)
            return c;
    throw std::runtime_error("no control " + std::to_string(id));
}
} // namespace

TEST_F(DialogTest, ControlsComeFromTheTemplateAndMembersReachThem)
{
    TestOptionsDialog dialog(kTemplateId);
    std::vector<framework::ControlState> seen;
    std::wstring caption;
    EXPECT_EQ(Run(dialog, 0, 1, 1,
                  [&](DialogSession& d)
                  {
                      seen = d.Controls();
                      caption = d.Caption();
                      d.Cancel();
                  }),
              IDCANCEL);
    EXPECT_EQ(caption, L"Test Options");
    // All eight template entries count, both labels included.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(At(seen, kFirstRadio).kind, ControlKind::AutoRadioButton);
    EXPECT_TRUE(At(seen, kFirstRadio).groupStart);
    EXPECT_EQ(At(seen, kFirstRadio).check, BST_CHECKED);
    EXPECT_EQ(At(seen, kSecondRadio).check, BST_UNCHECKED);
    EXPECT_EQ(At(seen, kList).kind, ControlKind::ComboBox);
    EXPECT_EQ(At(seen, kList).items,
              (std::vector<std::wstring>{L"Polyface Mesh", L"3D Faces", L"Lines", L"Points"}));
    // The mesh preset of 1 selects "3D Faces".
    EXPECT_EQ(At(seen, kList).selection, 1);
    EXPECT_EQ(At(seen, kCheck).kind, ControlKind::AutoCheckBox);
    EXPECT_EQ(At(seen, kCheck).check, BST_CHECKED);
    EXPECT_TRUE(At(seen, kList).enabled);
    EXPECT_FALSE(At(seen, kCheck).enabled) << "mesh type 1 disables the warning";
    EXPECT_EQ(At(seen, IDOK).kind, ControlKind::DefaultPushButton);
    EXPECT_EQ(seen[7].kind, ControlKind::Separator);
    // The windows go with the dialog.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kList), nullptr);
}

TEST_F(DialogTest, ClicksRunTheMessageMapAndItsEnableRules)
{
    struct Step
    {
        const char* action;
        std::function<bool(DialogSession&)> act;
        bool listEnabled, checkEnabled;
    };
    // Trace: Edge curves sets surface 1, so both controls are off. Mesh sets surface 0 with mesh
    // 0, so both are on. Lines sets mesh 2, which turns the check box off, and Polyface Mesh sets
    // mesh 0, which turns it on again. Unchecking runs no handler, so nothing changes.
    const std::vector<Step> steps = {
        {"click Edge curves", [](DialogSession& d) { return d.ClickText(L"edge curves"); }, false, false},
        {"click Mesh", [](DialogSession& d) { return d.Click(kFirstRadio); }, true, true},
        {"select Lines", [](DialogSession& d) { return d.SelectText(kList, L"Lines"); }, true, false},
        {"select Polyface Mesh", [](DialogSession& d) { return d.Select(kList, 0); }, true, true},
        {"uncheck the warning", [](DialogSession& d) { return d.SetCheck(kCheck, BST_UNCHECKED); }, true,
         true},
    };
    TestOptionsDialog dialog(kTemplateId);
    Run(dialog, 0, 0, 1,
        [&](DialogSession& d)
        {
            for (const Step& step : steps)
            {
                SCOPED_TRACE(step.action);
                ASSERT_TRUE(step.act(d));
                auto controls = d.Controls();
                EXPECT_EQ(At(controls, kList).enabled, step.listEnabled);
                EXPECT_EQ(At(controls, kCheck).enabled, step.checkEnabled);
            }
            auto controls = d.Controls();
            EXPECT_EQ(At(controls, kFirstRadio).check, BST_CHECKED);
            EXPECT_EQ(At(controls, kSecondRadio).check, BST_UNCHECKED)
                << "auto radio buttons clear their group";
            EXPECT_EQ(At(controls, kCheck).check, BST_UNCHECKED);
            EXPECT_TRUE(d.Ok());
        });
    // Four handler calls come from the two radio clicks and the two selections.
    EXPECT_EQ(dialog.m_changes, 4)
        << "two radio clicks and two selections reach the handler; the box has none";
}

TEST_F(DialogTest, OkStoresTheControlsAndCancelLeavesTheMembers)
{
    // After this edit the controls show surface 0 and mesh 3 (Points).
    auto edit = [](DialogSession& d)
    {
        d.Click(kSecondRadio);
        d.Click(kFirstRadio);
        d.Select(kList, 3);
    };
    TestOptionsDialog ok(kTemplateId);
    EXPECT_EQ(Run(ok, 1, 0, 1,
                  [&](DialogSession& d)
                  {
                      edit(d);
                      d.Ok();
                  }),
              IDOK);
    // OK runs the exchange, storing radio 0 and list index 3, while the warning keeps its preset
    // of 1.
    EXPECT_EQ(ok.m_surfaceType, 0);
    EXPECT_EQ(ok.m_meshType, 3);
    EXPECT_EQ(ok.m_warning, 1);

    TestOptionsDialog cancelled(kTemplateId);
    EXPECT_EQ(Run(cancelled, 1, 0, 1,
                  [&](DialogSession& d)
                  {
                      edit(d);
                      EXPECT_TRUE(d.Click(IDCANCEL));
                  }),
              IDCANCEL);
    // Cancel runs no exchange of its own. The values here come from the UpdateData in the handler.
    EXPECT_EQ(cancelled.m_surfaceType, 0) << "the radio handler exchanged data before Cancel";
    EXPECT_EQ(cancelled.m_meshType, 3);

    TestOptionsDialog untouched(kTemplateId);
    // With no click, no handler ran, so Cancel leaves every preset as it was.
    EXPECT_EQ(Run(untouched, 1, 2, 0, [](DialogSession& d) { d.Cancel(); }), IDCANCEL);
    EXPECT_EQ(untouched.m_surfaceType, 1);
    EXPECT_EQ(untouched.m_meshType, 2);
    EXPECT_EQ(untouched.m_warning, 0);
}

TEST_F(DialogTest, ValuesNoControlShowsReadBackAsNone)
{
    TestOptionsDialog dialog(kTemplateId);
    // The presets all lie out of range: radio 5 matches no button, index 7 is beyond the four
    // items, and 9 is not a check state.
    Run(dialog, 5, 7, 9,
        [](DialogSession& d)
        {
            auto controls = d.Controls();
            EXPECT_EQ(At(controls, kFirstRadio).check, BST_UNCHECKED);
            EXPECT_EQ(At(controls, kSecondRadio).check, BST_UNCHECKED);
            EXPECT_EQ(At(controls, kList).selection, -1);
            EXPECT_EQ(At(controls, kCheck).check, BST_UNCHECKED)
                << "a check value outside 0..2 shows unchecked";
            d.Ok();
        });
    // Pressing OK reads back what the controls show: no radio and no selection become -1, and an
    // unchecked box becomes 0.
    EXPECT_EQ(dialog.m_surfaceType, -1);
    EXPECT_EQ(dialog.m_meshType, -1);
    EXPECT_EQ(dialog.m_warning, 0);
}

TEST_F(DialogTest, WhatAUserCannotDoIsRefused)
{
    TestOptionsDialog dialog(kTemplateId);
    Run(dialog, 1, 0, 1,
        [](DialogSession& d)
        {
            // A surface preset of 1 disables both the list and the check box, so acting on either
            // of them is refused.
            EXPECT_FALSE(d.Select(kList, 0)) << "the list is disabled";
            EXPECT_FALSE(d.Click(kCheck)) << "the check box is disabled";
            EXPECT_FALSE(d.Select(kList, 99));
            EXPECT_FALSE(d.Click(4242));
            // Static controls take no clicks, even when their text matches.
            EXPECT_FALSE(d.ClickText(L"Mesh type")) << "labels take no clicks";
            EXPECT_FALSE(d.SetCheck(kSecondRadio, BST_UNCHECKED))
                << "a radio button cannot be cleared by a user";
            EXPECT_EQ(d.Control(kCheck)->check, BST_CHECKED);
            d.Cancel();
            // Once the session has ended, every further action is refused.
            EXPECT_TRUE(d.Ended());
            EXPECT_FALSE(d.Click(kFirstRadio)) << "the dialog has ended";
        });
    EXPECT_EQ(dialog.m_surfaceType, 1);
}

TEST_F(DialogTest, ADialogLeftOpenIsCancelled)
{
    TestOptionsDialog scripted(kTemplateId);
    // The script returns without closing the dialog, so the dialog is cancelled. The members still
    // hold what the handler exchanged.
    EXPECT_EQ(Run(scripted, 0, 0, 0, [](DialogSession& d) { d.Click(kSecondRadio); }), IDCANCEL);
    EXPECT_EQ(scripted.m_surfaceType, 1) << "the handler ran before the dialog was closed";

    TestOptionsDialog unanswered(kTemplateId);
    // With no script queued, the dialog is cancelled at once. Dialogs() records the template id of
    // each dialog shown.
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
    EXPECT_EQ(ui.Dialogs(), (std::vector<UINT>{kTemplateId, kTemplateId}));
}

TEST_F(DialogTest, TemplatesAreFoundByIdOrHandedOver)
{
    TestOptionsDialog missing(kTemplateId + 1);
    // No template is registered under this id, so DoModal returns -1 without showing anything.
    EXPECT_EQ(missing.DoModal(), -1) << "no template of that id";

    framework::DialogTemplate small;
    small.id = 1;
    small.caption = L"Held by the caller";
    small.controls = {
        {ControlClass::Button, IDOK, L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 0, 10, 10}};
    CDialog indirect;
    // InitModalIndirect hands the template over directly, so id 1 needs no registration.
    ASSERT_TRUE(indirect.InitModalIndirect(small));
    std::wstring caption;
    ui.AnswerDialog(
        [&](DialogSession& d)
        {
            caption = d.Caption();
            // Matching the "OK" text finds the default button and ends the dialog with IDOK.
            d.ClickText(L"ok");
        });
    EXPECT_EQ(indirect.DoModal(), IDOK);
    EXPECT_EQ(caption, L"Held by the caller");
}

TEST_F(DialogTest, AnExceptionFromAHandlerLeavesNoWindowBehind)
{
    struct Throwing : TestOptionsDialog
    {
        using TestOptionsDialog::TestOptionsDialog;
        // The exception passes out of DoModal. The test then checks that the window was destroyed
        // on the way out and that the same object can run again.
        void OnOK() override { throw std::runtime_error("handler failed"); }
    } dialog(kTemplateId);
    EXPECT_THROW(Run(dialog, 0, 0, 0, [](DialogSession& d) { d.Ok(); }), std::runtime_error);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    ui.AnswerDialog([](DialogSession& d) { d.Cancel(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the dialog can run again";
}
