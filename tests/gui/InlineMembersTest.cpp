/*
 * Calls the inline and copy members of the GUI utility classes directly: toolbar options and
 * bitmap ids, button version, drop-list filtering, the MDI client's origin and background bitmap,
 * and copies of splash screens and balloons. The GuiServices tests install a scripted user
 * interface for their scope. Message boxes and the check dialog are then recorded and answered by
 * code, not shown.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../framework/TestSupport.h"
#include "framework/DialogSession.h"
#include "framework/MessageBox.h"
#include "framework/ScriptedUserInterface.h"
#include "framework/TextEncoding.h"
#include "gui/QVLBalloon.h"
#include "gui/QVLButton.h"
#include "gui/QVLCheckMessageBox.h"
#include "gui/QVLFileDropListCtrl.h"
#include "gui/QVLGUIUtils.h"
#include "gui/QVLMDIClient.h"
#include "gui/QVLSplashScreen.h"
#include "gui/QVLToolbar.h"

namespace
{
// A using-declaration in a struct makes OnChildNotify public here, so the test can call it
// directly.
struct ExposedToolbar : QVLToolbar
{
    using QVLToolbar::OnChildNotify;
};
} // namespace

TEST(GuiInlineMembers, ToolbarOptionsAndBitmapNames)
{
    ExposedToolbar toolbar;
    EXPECT_EQ(toolbar.GetTextOptions(), QVLToolbar::toNone);
    toolbar.SetTextOptions(QVLToolbar::toTextOnRight);
    toolbar.SetIconOptions(QVLToolbar::ioLargeIcons);
    EXPECT_EQ(toolbar.GetTextOptions(), QVLToolbar::toTextOnRight);
    EXPECT_EQ(toolbar.GetIconOptions(), QVLToolbar::ioLargeIcons);

    EXPECT_TRUE(toolbar.LoadBitmapW(0x12345u));
    // Only the low 16 bits of 0x12345 are kept, giving 0x2345 = 9029, written in the #number
    // resource form.
    EXPECT_EQ(toolbar.GetBitmapResource(), CString(L"#9029")) << "only the low 16 bits travel";
    EXPECT_TRUE(toolbar.LoadBitmapW(L"IDB_TOOLS"));
    EXPECT_EQ(toolbar.GetBitmapResource(), CString(L"IDB_TOOLS"));
    // The low 16 bits of 0x10000 are 0.
    EXPECT_FALSE(toolbar.LoadBitmapW(0x10000u)) << "id 0 is no resource";
    LRESULT result = 7;
    EXPECT_FALSE(toolbar.OnChildNotify(WM_COMMAND, 0, 0, &result)) << "the base reflects nothing";
    EXPECT_EQ(result, 7);
}

TEST(GuiInlineMembers, ButtonVersionAndDropMode)
{
    EXPECT_EQ(QVLButton::GetVersionI(), 39);
    EXPECT_STREQ(QVLButton::GetVersionC(), L"3.9");

    testsupport::TempFolder folder("drops");
    std::ofstream(folder.path() / "a.IGS") << "x";
    std::ofstream(folder.path() / "b.txt") << "x";
    QVLFileDropListCtrl list;
    QVLFileDropListCtrl::DROPLISTMODE mode;
    mode.iMask = QVLFileDropListCtrl::DL_ACCEPT_FILES | QVLFileDropListCtrl::DL_FILTER_EXTENSION;
    // The list mixes a bare extension with a dotted one after "; ", and the upper-case a.IGS below
    // is accepted, so matching ignores case.
    mode.csFileExt = L"igs; .iges";
    mode.iMaxFiles = 5;
    ASSERT_TRUE(list.SetDropMode(mode));
    QVLFileDropListCtrl::DROPLISTMODE copy = list.GetDropMode();
    mode.csFileExt = L"changed";
    EXPECT_EQ(copy.iMask, QVLFileDropListCtrl::DL_ACCEPT_FILES | QVLFileDropListCtrl::DL_FILTER_EXTENSION);
    EXPECT_EQ(copy.csFileExt, CString(L"igs; .iges")) << "a copy, not a view";
    EXPECT_EQ(copy.iMaxFiles, 5);

    CStringArray dropped;
    // The empty name yields the folder's own path, and a.IGS appears twice to test duplicate
    // rejection.
    for (const char* name : {"a.IGS", "b.txt", "missing.igs", "a.IGS", ""})
        dropped.Add(CString(framework::FromUtf8((folder.path() / name).string())));
    EXPECT_EQ(list.OnDropFiles(dropped), 1)
        << "the folder, the wrong extension, the missing file and the duplicate stay out";
    EXPECT_EQ(list.GetFile(0), dropped[0]);
}

TEST(GuiInlineMembers, ClientOriginRepaintsOnlyWhenAskedAndWindowed)
{
    QVLMDIClient client;
    client.SetOrigin(3, 4, 1); // no window yet: nothing to repaint, and no failure
    EXPECT_EQ(client.GetOrigin(), CPoint(3, 4));

    ASSERT_TRUE(client.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0));
    struct Case
    {
        int redraw;
        bool repaints;
    };
    // Only redraw equal to exactly 1 invalidates the window with erase; 0, 2 and -1 only move the
    // origin.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{-1, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.redraw);
        // Validating first empties any pending update region, so GetUpdateRect afterwards reflects
        // only this SetOrigin.
        client.UpdateWindow();
        client.SetOrigin(CPoint(c.redraw, 9), c.redraw);
        EXPECT_EQ(client.GetOrigin(), CPoint(c.redraw, 9));
        BOOL erase = FALSE;
        EXPECT_EQ(client.GetUpdateRect(nullptr, &erase) != FALSE, c.repaints);
        EXPECT_EQ(erase != FALSE, c.repaints);
    }
    client.SetAutoSaveRestore(1);
    EXPECT_EQ(client.GetAutoSaveRestore(), 1);
    const CPoint& origin = client.GetOrigin();
    client.SetOrigin(7, 8, 0);
    EXPECT_EQ(origin, CPoint(7, 8)) << "a reference to the member itself";
}

TEST(GuiInlineMembers, ClientBackgroundFromABitmapFile)
{
    // The non-ASCII folder name sends the path through the UTF-8 conversion.
    testsupport::TempFolder folder("bitmaps \u00e9");
    // The two headers of a 3 x 2 BMP stored top-down; the pixels do not matter.
    unsigned char bmp[54] = {'B', 'M'};
    // In the BMP layout, offset 14 holds the info header size (40) and offset 18 the width (3);
    // the rest stays zero.
    bmp[14] = 40;
    bmp[18] = 3;
    bmp[22] = 0xFE, bmp[23] = 0xFF, bmp[24] = 0xFF, bmp[25] = 0xFF; // height -2
    std::ofstream(folder.path() / "back.bmp", std::ios::binary)
        .write(reinterpret_cast<char*>(bmp), sizeof bmp);
    // The file has a .bmp name but no BM signature, so SetBitmap rejects it.
    std::ofstream(folder.path() / "fake.bmp") << "not a picture at all, but long enough";
    const CString good(framework::FromUtf8((folder.path() / "back.bmp").string()));

    QVLMDIClient client;
    client.SetBkColor(0x00FF0000);
    client.SetDisplayMode(QVLMDIClient::DISPLAY_CENTERED);
    ASSERT_TRUE(client.SetBitmap(good));
    EXPECT_EQ(client.GetImageSize(), CSize(3, 2));
    EXPECT_EQ(client.GetFileName(), good);
    EXPECT_EQ(client.GetBkColor(), 0x00FF0000UL);
    EXPECT_EQ(client.GetDisplayMode(), QVLMDIClient::DISPLAY_CENTERED);
    EXPECT_FALSE(client.SetBitmap(CString(framework::FromUtf8((folder.path() / "fake.bmp").string()))));
    EXPECT_FALSE(client.SetBitmap(L"/no/such/file.bmp"));
    EXPECT_EQ(client.GetFileName(), good) << "a failed load keeps the picture";
}

TEST(GuiInlineMembers, SplashAndBalloonCopies)
{
    QVLSplashScreen splash;
    // With 0 as the last argument, this splash stays visible until Hide; brief below passes 1 and
    // turns invisible on its own.
    splash.Show(101, 400, 300, 0);
    QVLSplashScreen copy(splash);
    EXPECT_EQ(copy.GetBitmapId(), 101u);
    EXPECT_TRUE(copy.IsVisible());
    QVLSplashScreen assigned;
    assigned = copy;
    EXPECT_TRUE(assigned.IsVisible());
    splash.Hide();
    EXPECT_FALSE(splash.IsVisible());
    EXPECT_TRUE(copy.IsVisible()) << "copies are separate";
    QVLSplashScreen brief;
    brief.Show(1, 1, 1, 1);
    // Spins until the timed splash hides itself; a splash that never ran out would hang the test
    // here.
    while (brief.IsVisible())
    {
    }
    SUCCEED() << "a timed splash runs out";

    // Balloons hold no data: copies only set up the object.
    QVLBalloon balloon;
    QVLBalloon balloonCopy(balloon);
    // Assignment returns *this, so the address of the result equals the target's address.
    EXPECT_EQ(&(balloonCopy = balloon), &balloonCopy);
    QVLGUIUtils a, b;
    EXPECT_EQ(&(a = b), &a);

    // Deleting through the base pointer runs the virtual destructor.
    QVLSplashScreen* owned = new QVLSplashScreen(splash);
    delete owned;
}

TEST(GuiServices, AboutAndNoticesGoThroughTheUserInterface)
{
    framework::ScriptedUserInterface ui;
    framework::ScopedUserInterface active(ui);
    HWND window = reinterpret_cast<HWND>(0x77);
    // About uses the one text as both caption and message with MB_OK | MB_ICONINFORMATION. Its
    // owner is the handle pointed to, or null when the pointer is null.
    QVLGUIUtils::About(L"Tarvex for Bricscad 9 version 1.0", &window);
    QVLGUIUtils::About(L"Product 2", nullptr);
    QVLBalloon().Show(nullptr, L"Title", L"Text");
    ASSERT_EQ(ui.MessageBoxes().size(), 3u);
    EXPECT_EQ(ui.MessageBoxes()[0].caption, L"Tarvex for Bricscad 9 version 1.0");
    EXPECT_EQ(ui.MessageBoxes()[0].text, L"Tarvex for Bricscad 9 version 1.0");
    EXPECT_EQ(ui.MessageBoxes()[0].owner, window);
    EXPECT_EQ(ui.MessageBoxes()[0].flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(ui.MessageBoxes()[1].owner, nullptr);
    EXPECT_EQ(ui.MessageBoxes()[2].caption, L"Title");
}

TEST(GuiServices, CheckMessageBoxKeepsTheUsersChoice)
{
    framework::ScriptedUserInterface ui;
    framework::ScopedUserInterface active(ui);
    QVLCheckMessageBox box;
    EXPECT_EQ(box.GetCheckText(), CString(L"Do not show again"));
    std::vector<std::wstring> texts;
    // The script runs when the next dialog opens: it records the control texts in order, ticks the
    // check box by its label and presses OK.
    ui.AnswerDialog(
        [&](framework::DialogSession& d)
        {
            for (const auto& c : d.Controls())
                texts.push_back(c.text);
            d.ClickText(L"Do not show again");
            d.Ok();
        });
    EXPECT_EQ(box.Show(L"The mesh is large.", L"Tarvex", MB_OKCANCEL), IDOK);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(texts,
              (std::vector<std::wstring>{L"The mesh is large.", L"Do not show again", L"OK", L"Cancel"}));
    // No script is queued for this second Show, so the scripted interface ends the dialog as
    // cancelled.
    EXPECT_EQ(box.Show(L"Again", L"Tarvex"), IDCANCEL) << "no answer: cancelled";
    EXPECT_TRUE(box.IsChecked()) << "cancel keeps the earlier choice";
}
