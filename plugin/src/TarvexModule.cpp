/*
 * At start the module loads its menu and adds its three member commands to the host's stack. At
 * stop it removes them by group and global name.
 */
#include "TarvexModule.h"

#include "MenuLoad.h"
#include "TarvexStrings.h"
#include "drawing/EdCommand.h"
#include "framework/ModuleState.h"

void QVLTarvexModule::initApp()
{
    // The switch makes the instance handle below this module's own, the one the menu is loaded
    // beside.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    HINSTANCE instance = AfxGetInstanceHandle();
    LoadTarvexMenu(&instance);

    OdEdCommandStackPtr commands = odedRegCmds();
    commands->addCommand(&m_Tarvex);
    commands->addCommand(&m_TarvexHelp);
    commands->addCommand(&m_TarvexAbout);
}

void QVLTarvexModule::uninitApp()
{
    OdEdCommandStackPtr commands = odedRegCmds();
    const OdString group(tarvex::kCommandGroup);
    commands->removeCmd(group, OdString(L"Tarvex"));
    commands->removeCmd(group, OdString(L"TarvexHelp"));
    commands->removeCmd(group, OdString(L"TarvexAbout"));
}
