/*
 * Tests how message boxes, file dialogs and dialog templates reach whichever user interface is
 * active. The scripted interface replays queued answers and records each request, the batch
 * interface prints message boxes and cancels dialogs, and the terminal interface reads typed
 * answers from a stream. ScopedUserInterface makes an interface active for its scope, so each test
 * installs its own before calling MessageBoxW, AfxMessageBox, CFileDialog::DoModal or
 * CDialog::DoModal. The file dialog tests show how a returned name is given the default extension,
 * made absolute, checked, and asked for again after a warning.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "TestSupport.h"
#include "framework/BatchUserInterface.h"
#include "framework/CDialog.h"
#include "framework/CFileDialog.h"
#include "framework/CWinThread.h"
#include "framework/DialogSession.h"
#include "framework/MessageBox.h"
#include "framework/ScriptedUserInterface.h"
#include "framework/TerminalUserInterface.h"
#include "framework/TextEncoding.h"

using framework::ControlClass;

namespace
{
// The filter is written as description and patterns separated by '|' and ended by "||"; the tests
// expect it to parse into exactly one filter.
const wchar_t* const kIgesFilter = L"IGES Files (*.igs,*.iges)|*.igs;*.iges||";

std::wstring Wide(const std::filesystem::path& p)
{
    return framework::FromUtf8(p.string());
}
} // namespace

TEST(MessageBoxes, ReachTheActiveInterfaceWithTheirRequest)
{
    framework::ScriptedUserInterface ui;
    framework::ScopedUserInterface active(ui);
    // Queued answers are used in order, one for each message box.
    ui.AnswerMessageBox(IDNO);
    ui.AnswerMessageBox(IDYES); // not a button of MB_OKCANCEL
    auto owner = reinterpret_cast<HWND>(0x1234);

    EXPECT_EQ(MessageBoxW(owner, L"Replace it?", L"Title", MB_YESNO | MB_ICONWARNING), IDNO);
    // IDYES is not a button of MB_OKCANCEL, so the box falls back to its default button, OK.
    EXPECT_EQ(MessageBoxW(nullptr, L"Go on?", L"Title", MB_OKCANCEL), IDOK)
        << "an answer the box lacks: default";
    // No answers are left in the queue, and MB_DEFBUTTON2 makes the second button, Cancel, the
    // default.
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);

    ASSERT_EQ(ui.MessageBoxes().size(), 3u);
    EXPECT_EQ(ui.MessageBoxes()[0].owner, owner);
    EXPECT_EQ(ui.MessageBoxes()[0].text, L"Replace it?");
    EXPECT_EQ(ui.MessageBoxes()[0].flags, MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(ui.MessageBoxes()[2].caption, L"Error") << "the caption of a box without one";
    EXPECT_EQ(ui.MessageBoxes()[2].text, L"");
}

TEST(MessageBoxes, AfxMessageBoxUsesTheApplicationNameAndMainWindow)
{
    framework::ScriptedUserInterface ui;
    framework::ScopedUserInterface active(ui);
    EXPECT_EQ(AfxMessageBox(L"Audit done"), IDOK);
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    // With no caption given, AfxMessageBox uses the executable's name, which for this test program
    // is framework_tests.
    EXPECT_EQ(ui.MessageBoxes()[0].caption, L"framework_tests") << "the executable's title";
    EXPECT_EQ(ui.MessageBoxes()[0].owner, nullptr) << "no thread object: no owner";

    CWinThread thread;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, 0));
    thread.m_pMainWnd = &main;
    // SetCurrentThread returns the thread it replaces; restoring that thread afterwards is what
    // makes AfxGetMainWnd report null again below.
    CWinThread* previous = framework::SetCurrentThread(&thread);
    EXPECT_EQ(AfxGetMainWnd(), &main);
    AfxMessageBox(L"Owned");
    framework::SetCurrentThread(previous);
    EXPECT_EQ(ui.MessageBoxes()[1].owner, main.m_hWnd);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST(BatchInterface, PrintsMessageBoxesAndCancelsDialogs)
{
    std::ostringstream out;
    framework::BatchUserInterface batch(out);
    framework::ScopedUserInterface active(batch);
    EXPECT_EQ(MessageBoxW(nullptr, L"Error displaying help file", L"Tarvex \u00e9", MB_ICONWARNING), IDOK);
    // The batch interface answers with the default button: MB_DEFBUTTON2 on Yes/No gives IDNO.
    EXPECT_EQ(MessageBoxW(nullptr, L"Sure?", L"Q", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // Each box prints as its caption in brackets followed by its text, encoded as UTF-8.
    EXPECT_EQ(out.str(), "[Tarvex \xC3\xA9] Error displaying help file\n[Q] Sure?\n");

    CFileDialog files(TRUE, L"igs", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kIgesFilter);
    EXPECT_EQ(files.DoModal(), IDCANCEL);
    EXPECT_TRUE(files.GetPathName().IsEmpty());

    framework::DialogTemplate t;
    t.controls = {{ControlClass::Button, IDOK, L"OK", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1}};
    CDialog dialog;
    dialog.InitModalIndirect(t);
    // Even a dialog that has only an OK button is cancelled by the batch interface.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(BatchInterface, IsTheDefaultWithoutATerminal)
{
    // Runs only when standard input is not a terminal, because the default interface is chosen by
    // that check.
    if (::isatty(STDIN_FILENO))
        GTEST_SKIP() << "standard input is a terminal: the default asks there";
    EXPECT_NE(dynamic_cast<framework::BatchUserInterface*>(&framework::ActiveUserInterface()), nullptr);
    ::testing::internal::CaptureStdout();
    int answer = MessageBoxW(nullptr, L"This command needs an active drawing", L"Caption", MB_ICONWARNING);
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(printed, "[Caption] This command needs an active drawing\n");
}

TEST(FileDialog, FinishesTheNameTheInterfaceGives)
{
    testsupport::TempFolder folder("files \u00e9");
    std::ofstream(folder.path() / "part.iges") << "x";
    struct Case
    {
        std::wstring typed;
        std::wstring path; // expected
        std::wstring ext;
    };
    const std::wstring base = Wide(folder.path());
    // Each case gives the typed name, the full path expected back, and the extension expected
    // back.
    const std::vector<Case> cases = {
        {base + L"/part", base + L"/part.igs", L"igs"},              // no extension: the default one
        {base + L"/part.iges", base + L"/part.iges", L"iges"},       // kept
        {base + L"/sub.dir/../model", base + L"/model.igs", L"igs"}, // a dot in a folder is no extension
        {base + L"/step file.STP", base + L"/step file.STP", L"STP"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(framework::ToUtf8(c.typed));
        framework::ScriptedUserInterface ui;
        framework::ScopedUserInterface active(ui);
        ui.AnswerFileDialog(c.typed);
        // Along with the answer, the request the interface received is checked: open mode, the
        // default extension, and the filter split into description and patterns.
        CFileDialog dialog(TRUE, L"igs", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kIgesFilter);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPathName(), CString(c.path));
        EXPECT_EQ(dialog.GetFileExt(), CString(c.ext));
        ASSERT_EQ(ui.FileDialogs().size(), 1u);
        const framework::FileDialogRequest& asked = ui.FileDialogs()[0];
        EXPECT_TRUE(asked.openMode);
        EXPECT_EQ(asked.defaultExtension, L"igs");
        ASSERT_EQ(asked.filters.size(), 1u);
        EXPECT_EQ(asked.filters[0].description, L"IGES Files (*.igs,*.iges)");
        EXPECT_EQ(asked.filters[0].patterns, L"*.igs;*.iges");
    }
}

TEST(FileDialog, RelativeNamesBecomeAbsoluteAndCancelKeepsNothing)
{
    framework::ScriptedUserInterface ui;
    framework::ScopedUserInterface active(ui);
    ui.AnswerFileDialog(L"relative name.igs");
    // std::nullopt queues a cancel for the second DoModal.
    ui.AnswerFileDialog(std::nullopt);
    CFileDialog dialog(TRUE, L"igs", nullptr, OFN_HIDEREADONLY, kIgesFilter);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // A relative name is made absolute against the current folder.
    EXPECT_EQ(dialog.GetPathName(), CString(Wide(std::filesystem::current_path() / "relative name.igs")));
    EXPECT_EQ(dialog.GetFileTitle(), CString(L"relative name"));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancelling clears the path left over from the first DoModal.
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
}

TEST(FileDialog, FailedChecksWarnAndAskAgain)
{
    testsupport::TempFolder folder("checks");
    std::ofstream(folder.path() / "old.dxf") << "x";
    const std::wstring base = Wide(folder.path());

    framework::ScriptedUserInterface ui;
    framework::ScopedUserInterface active(ui);
    ui.AnswerFileDialog(base + L"/missing.igs");
    ui.AnswerFileDialog(base + L"/no such folder/a.igs");
    CFileDialog open(TRUE, L"igs", nullptr, OFN_FILEMUSTEXIST, kIgesFilter);
    // With OFN_FILEMUSTEXIST, the missing file and the missing folder each produce a warning box
    // and a new request. The third request finds no queued answer and cancels, which gives 3
    // requests and 2 boxes.
    EXPECT_EQ(open.DoModal(), IDCANCEL) << "both answers fail; then the answers run dry";
    EXPECT_EQ(ui.FileDialogs().size(), 3u);
    ASSERT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_NE(ui.MessageBoxes()[0].text.find(L"File not found"), std::wstring::npos);
    EXPECT_NE(ui.MessageBoxes()[1].text.find(L"folder does not exist"), std::wstring::npos);

    ui.AnswerFileDialog(base + L"/old.dxf");
    // OFN_OVERWRITEPROMPT asks about replacing an existing file: No sends the dialog back for
    // another name, and the second answer is Yes, which accepts old.dxf.
    ui.AnswerMessageBox(IDNO);
    ui.AnswerFileDialog(base + L"/old.dxf");
    ui.AnswerMessageBox(IDYES);
    CFileDialog save(FALSE, L"dxf", nullptr, OFN_OVERWRITEPROMPT, L"DXF (*.dxf)|*.dxf||");
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetFileName(), CString(L"old.dxf"));
    EXPECT_EQ(ui.MessageBoxes().size(), 4u) << "asked twice whether to replace";
}

TEST(TerminalInterface, AsksForEveryKindOfAnswer)
{
    // The lines are read in order. "maybe" is rejected and "no" answers the Yes/No box; the OK box
    // reads nothing. The quoted path loses its quotes and surrounding spaces. "9" names no
    // control, "2" ticks the check box, "3 2" picks the second list item (index 1), and "ok"
    // presses OK.
    std::istringstream in("maybe\nno\n"
                          "  \"/data/my part.igs\"  \n"
                          "9\n2\n3 2\nok\n");
    std::ostringstream out;
    framework::TerminalUserInterface terminal(in, out);
    framework::ScopedUserInterface active(terminal);

    EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Save", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"Done", L"Info", MB_OK), IDOK) << "one button: nothing to ask";

    CFileDialog files(TRUE, L"igs", nullptr, OFN_HIDEREADONLY, kIgesFilter);
    ASSERT_EQ(files.DoModal(), IDOK);
    EXPECT_EQ(files.GetPathName(), CString(L"/data/my part.igs"));

    const DWORD child = WS_CHILD | WS_VISIBLE;
    framework::DialogTemplate t;
    t.caption = L"Pick";
    t.controls = {{ControlClass::Static, IDC_STATIC, L"Choose:", child, 0, 0, 1, 1},
                  {ControlClass::Button, 10, L"Faces", child | BS_AUTOCHECKBOX, 0, 0, 1, 1},
                  {ControlClass::ComboBox, 11, L"", child | CBS_DROPDOWNLIST, 0, 0, 1, 1},
                  {ControlClass::Button, IDOK, L"OK", child | BS_DEFPUSHBUTTON, 0, 0, 1, 1}};
    // Fills list control 11 with the items "One" and "Two" before the dialog is shown.
    framework::DialogInitData init{0, {{11, L"One"}, {11, L"Two"}}};
    struct Picked : CDialog
    {
        int faces = 0, item = -1;
        void DoDataExchange(CDataExchange* pDX) override
        {
            DDX_Check(pDX, 10, faces);
            DDX_CBIndex(pDX, 11, item);
        }
    } dialog;
    dialog.InitModalIndirect(t, nullptr, &init);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.faces, 1);
    EXPECT_EQ(dialog.item, 1);
    EXPECT_NE(out.str().find("Please type one of the answers."), std::string::npos);
    EXPECT_NE(out.str().find("There is no control 9: the controls are numbered 1 to 4."), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("check box \"Faces\" [ ]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("2=\"Two\"*"), std::string::npos) << "the listing after the selection";
}

// Regression: every mistake got "That cannot be done now.", and Enter did nothing.
TEST(TerminalInterface, EnterPressesTheDefaultButtonAndMistakesAreExplained)
{
    // Each line up to the empty one is a mistake that chooses nothing: an unknown word, the static
    // text, the list without an item, an item out of range, an item for the check box, and the
    // disabled button. The empty line presses the default button, OK.
    std::istringstream in("okay\n1\n3\n3 5\n2 1\n4\n\n");
    std::ostringstream out;
    framework::TerminalUserInterface terminal(in, out);
    framework::ScopedUserInterface active(terminal);
    const DWORD child = WS_CHILD | WS_VISIBLE;
    framework::DialogTemplate t;
    t.caption = L"Pick";
    t.controls = {{ControlClass::Static, IDC_STATIC, L"Choose:", child, 0, 0, 1, 1},
                  {ControlClass::Button, 10, L"Faces", child | BS_AUTOCHECKBOX, 0, 0, 1, 1},
                  {ControlClass::ComboBox, 11, L"", child | CBS_DROPDOWNLIST, 0, 0, 1, 1},
                  {ControlClass::Button, 12, L"Later", child | BS_PUSHBUTTON | WS_DISABLED, 0, 0, 1, 1},
                  {ControlClass::Button, IDOK, L"OK", child | BS_DEFPUSHBUTTON, 0, 0, 1, 1}};
    framework::DialogInitData init{0, {{11, L"One"}, {11, L"Two"}}};
    struct Picked : CDialog
    {
        int item = -1;
        void DoDataExchange(CDataExchange* pDX) override { DDX_CBIndex(pDX, 11, item); }
    } dialog;
    dialog.InitModalIndirect(t, nullptr, &init);
    EXPECT_EQ(dialog.DoModal(), IDOK) << out.str();
    EXPECT_EQ(dialog.item, -1) << "no mistake chose anything";
    for (const char* reply :
         {"\"okay\" is not an answer here.", "Control 1 (text \"Choose:\") cannot be clicked.",
          "Control 3 (list): type its number and an item's number to choose one.",
          "Control 3 (list) has the items 1 to 2.", "Control 2 (check box \"Faces\") is not a list.",
          "Control 4 (push button \"Later\") is disabled now."})
        EXPECT_NE(out.str().find(reply), std::string::npos) << reply << "\n" << out.str();
}

TEST(TerminalInterface, EndOfInputCancels)
{
    // Empty input cancels wherever Cancel is offered; a Yes/No box has no Cancel, so it answers
    // No.
    std::istringstream in("");
    std::ostringstream out;
    framework::TerminalUserInterface terminal(in, out);
    framework::ScopedUserInterface active(terminal);
    EXPECT_EQ(MessageBoxW(nullptr, L"Go on?", L"Q", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxW(nullptr, L"Go on?", L"Q", MB_YESNO), IDNO);
    CFileDialog files(TRUE, L"igs", nullptr, 0, kIgesFilter);
    EXPECT_EQ(files.DoModal(), IDCANCEL);
    framework::DialogTemplate t;
    CDialog dialog;
    dialog.InitModalIndirect(t);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
