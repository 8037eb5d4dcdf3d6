/*
 * Builds the menu file path from the module's drive and folder, has the host run _menuload on it,
 * then inserts the Tarvex.pop1 pull-down at position P10.
 */
#include "MenuLoad.h"

#include "ModuleFile.h"
#include "framework/CString.h"
#include "hostapi/HostServices.h"

void LoadTarvexMenu(HINSTANCE* instance)
{
    tarvex::ModuleLocation location = tarvex::ModuleFolder(*instance);
    CString menuPath;
    menuPath.Format(L"%s%sTarvex.mnu", location.drive.GetString(), location.folder.GetString());
    sds_command(RTSTR, L"_menuload", RTSTR, menuPath.GetString(), RTNONE);
    sds_menucmd(L"P10=+Tarvex.pop1");
}
