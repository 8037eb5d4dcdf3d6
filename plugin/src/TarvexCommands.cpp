/*
 * Gives each of the three commands its names and its action. Each one reports the shared group and
 * one fixed name, which it also uses as its local name. Running a command forwards to the import,
 * help or about routine, with the main window as owner.
 */
#include "TarvexCommands.h"

#include "HelpAndAbout.h"
#include "ImportCommand.h"
#include "OwnerWindow.h"
#include "TarvexStrings.h"
#include "framework/ModuleState.h"

namespace
{
// Keeping the group in one place lets all three commands report the group that uninitApp removes
// them from.
OdString CommandGroup()
{
    return OdString(tarvex::kCommandGroup);
}
} // namespace

const OdString QVLTarvex_Tarvex::groupName() const
{
    return CommandGroup();
}
const OdString QVLTarvex_Tarvex::globalName() const
{
    // The global name must equal the name that QVLTarvexModule::uninitApp passes to removeCmd, or
    // stopping leaves this command registered.
    return OdString("Tarvex");
}
const OdString QVLTarvex_Tarvex::localName() const
{
    return globalName();
}
void QVLTarvex_Tarvex::execute(OdEdCommandContext* context)
{
    // No module state switch here: the options dialog switches for itself.
    ImportIGESFile(context, tarvex::OwnerWindow());
}

const OdString QVLTarvex_TarvexHelp::groupName() const
{
    return CommandGroup();
}
const OdString QVLTarvex_TarvexHelp::globalName() const
{
    return OdString("TarvexHelp");
}
const OdString QVLTarvex_TarvexHelp::localName() const
{
    return globalName();
}
void QVLTarvex_TarvexHelp::execute(OdEdCommandContext*)
{
    // The switch makes AfxGetInstanceHandle below return this module's handle, so help is looked
    // up from the module's own file.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    HINSTANCE instance = AfxGetInstanceHandle();
    ShowTarvexHelp(tarvex::OwnerWindow(), &instance);
}

const OdString QVLTarvex_TarvexAbout::groupName() const
{
    return CommandGroup();
}
const OdString QVLTarvex_TarvexAbout::globalName() const
{
    return OdString("TarvexAbout");
}
const OdString QVLTarvex_TarvexAbout::localName() const
{
    return globalName();
}
void QVLTarvex_TarvexAbout::execute(OdEdCommandContext*)
{
    ShowTarvexAbout(tarvex::OwnerWindow());
}
