// With a main window, as a host with a user interface has one, every dialog and message box of
// the commands belongs to it; without one (batch mode) they have no owner.
#include <gtest/gtest.h>

#include "CommandSession.h"
#include "testsupport/FixtureFiles.h"
#include "framework/CWinThread.h"
#include "framework/CWnd.h"
#include "framework/DialogSession.h"
#include "framework/MessageBox.h"
#include "framework/TextEncoding.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
// The host's main window on this thread for the scope.
class MainWindow
{
public:
    MainWindow()
    {
        EXPECT_TRUE(m_window.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, 0));
        m_thread.m_pMainWnd = &m_window;
        m_previous = framework::SetCurrentThread(&m_thread);
    }
    ~MainWindow() { framework::SetCurrentThread(m_previous); }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return m_window.m_hWnd; }

private:
    CWinThread m_thread;
    CWnd m_window;
    CWinThread* m_previous = nullptr;
};

// Runs the commands that show something: the import without a drawing (a warning), the import
// as far as its options dialog (cancelled there), the about box and the help command whose help
// file is missing (a warning). Gives the owners seen, in that order.
std::vector<HWND> OwnersOfWhatTheCommandsShow(CommandSession& session)
{
    std::vector<HWND> owners;
    session.RunWithoutDrawing(L"Tarvex");
    owners.push_back(session.ui().MessageBoxes().back().owner);

    const std::filesystem::path file = session.files() / "box.igs";
    WriteBoxFile(file.string());
    session.ui().AnswerFileDialog(framework::FromUtf8(file.string()));
    session.ui().AnswerDialog(
        [&](framework::DialogSession& dialog)
        {
            owners.push_back(dialog.Owner());
            dialog.Cancel();
        });
    session.Run(L"Tarvex");
    owners.insert(owners.begin() + 1, session.ui().FileDialogs().back().owner);

    session.Run(L"TarvexAbout");
    owners.push_back(session.ui().MessageBoxes().back().owner);
    session.Run(L"TarvexHelp");
    owners.push_back(session.ui().MessageBoxes().back().owner);
    return owners;
}
} // namespace

TEST(OwnerWindow, TheMainWindowOwnsEveryDialogAndMessageBox)
{
    TempFolder folder("tarvex owner");
    CommandSession session(CopyModuleInto(folder.path()));
    MainWindow main;
    ASSERT_NE(main.handle(), nullptr);
    EXPECT_EQ(OwnersOfWhatTheCommandsShow(session), std::vector<HWND>(5, main.handle()));
}

TEST(OwnerWindow, WithoutAMainWindowNothingHasAnOwner)
{
    TempFolder folder("tarvex no owner");
    CommandSession session(CopyModuleInto(folder.path()));
    EXPECT_EQ(OwnersOfWhatTheCommandsShow(session), std::vector<HWND>(5, nullptr));
}
} // namespace tarvex_test
