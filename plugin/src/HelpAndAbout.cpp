/*
 * Opens the help file that lies beside the module and shows the product's about box. The help path
 * joins the module's drive and folder with the file name. A ShellExecuteW result of 32 or less
 * means failure and brings up a warning box.
 */
#include "HelpAndAbout.h"

#include "ModuleFile.h"
#include "OwnerWindow.h"
#include "TarvexStrings.h"
#include "framework/CString.h"
#include "framework/MessageBox.h"
#include "framework/Shell.h"
#include "gui/QVLGUIUtils.h"

void ShowTarvexHelp(HWND* owner, HINSTANCE* instance)
{
    tarvex::ModuleLocation location = tarvex::ModuleFolder(*instance);
    CString helpPath;
    helpPath.Format(L"%s%sTarvex_%s.chm", location.drive.GetString(), location.folder.GetString(),
                    L"Bricscad");
    HINSTANCE result = ShellExecuteW(nullptr, L"open", helpPath, L"", nullptr, SW_SHOW);
    if (reinterpret_cast<std::intptr_t>(result) <= 32)
        MessageBoxW(tarvex::OwnerHandle(owner), L"Error displaying help file", tarvex::kProductCaption,
                    MB_ICONWARNING);
}

void ShowTarvexAbout(HWND* owner)
{
    CString caption(tarvex::kProductCaption);
    QVLGUIUtils::About(caption, owner);
}
