// The commands TarvexHelp and TarvexAbout: the help file beside the module and the about box, with or
// without a drawing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CommandSession.h"
#include "framework/MessageBox.h"
#include "framework/TextEncoding.h"
#include "testsupport/Files.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
const std::wstring kCaption = L"Tarvex for Bricscad 9 version 1.0";

// Runs a command in the drawing, then without one: both ways must do the same.
template <class Check> void InAndOutOfDrawing(CommandSession& session, const wchar_t* command, Check check)
{
    session.Run(command);
    check("with a drawing");
    session.RunWithoutDrawing(command);
    check("without a drawing");
}
} // namespace

TEST(AboutCommand, ShowsProductCaption)
{
    CommandSession session;
    size_t shown = 0;
    InAndOutOfDrawing(session, L"TarvexAbout",
                      [&](const char* how)
                      {
                          ASSERT_EQ(session.ui().MessageBoxes().size(), ++shown) << how;
                          EXPECT_EQ(session.ui().MessageBoxes().back().caption, kCaption) << how;
                          EXPECT_EQ(session.ui().MessageBoxes().back().text, kCaption) << how;
                      });
    EXPECT_EQ(session.TakeOutput(), L"");
}

TEST(HelpCommand, MissingHelpFileWarns)
{
    TempFolder folder("tarvex help missing");
    CommandSession session(CopyModuleInto(folder.path()));
    size_t shown = 0;
    InAndOutOfDrawing(session, L"TarvexHelp",
                      [&](const char* how)
                      {
                          ASSERT_EQ(session.ui().MessageBoxes().size(), ++shown) << how;
                          const framework::MessageBoxRequest& box = session.ui().MessageBoxes().back();
                          EXPECT_EQ(box.text, L"Error displaying help file") << how;
                          EXPECT_EQ(box.caption, kCaption) << how;
                          EXPECT_EQ(box.flags, MB_ICONWARNING) << how;
                      });
    EXPECT_EQ(session.TakeOutput(), L"") << "nothing goes to the command line";
}

// The help file beside the module is handed to the desktop's opener (here one that notes what it
// was asked to open).
TEST(HelpCommand, OpensHelpFileBesideModule)
{
    TempFolder folder("tarvex Plug Ördner");
    CommandSession session(CopyModuleInto(folder.path()));
    WriteFile(folder / "Tarvex_Bricscad.chm", "help");
    TempFolder tools("tarvex opener");
    const auto opened = tools / "opened.txt";
    WriteFile(tools / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + opened.string() + ".part\"\nmv \"" +
                                      opened.string() + ".part\" \"" + opened.string() + "\"\n");
    std::filesystem::permissions(tools / "xdg-open", std::filesystem::perms::owner_all);
    EnvironmentGuard path("PATH", tools.path().string() + ":/usr/bin:/bin");
    EnvironmentGuard display("DISPLAY", std::string(":0"));

    session.Run(L"TarvexHelp");
    EXPECT_TRUE(session.ui().MessageBoxes().empty());
    // The opener runs on its own; the command does not wait for it.
    for (int i = 0; i < 100 && !std::filesystem::exists(opened); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadFile(opened), (folder / "Tarvex_Bricscad.chm").string());
}
} // namespace tarvex_test
