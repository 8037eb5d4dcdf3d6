#include "OptionsDialogTemplate.h"

#include "framework/CommandIds.h"
#include "brelix/ImportVocabulary.h"
#include "framework/ModuleState.h"

namespace tarvex
{
namespace
{
using framework::ControlClass;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Registered with this module's state for as long as the module is loaded.
const framework::DialogResourceRegistration
    kOptionsDialogResource(AfxGetStaticModuleState(), OptionsDialogTemplate(), OptionsDialogInitData());
} // namespace

framework::DialogTemplate OptionsDialogTemplate()
{
    framework::DialogTemplate dialog;
    dialog.id = IDD_TARVEX_OPTIONS;
    dialog.caption = L"Tarvex Options";
    dialog.fontName = L"MS Sans Serif";
    dialog.pointSize = 8;
    dialog.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.x = 0;
    dialog.y = 0;
    dialog.width = 217;
    dialog.height = 105;
    // Template order is the tab order, and the radio group runs from "Mesh" to "Mesh type".
    dialog.controls = {
        {ControlClass::Button, IDC_SURFACE_MESH, L"Mesh", kChild | BS_AUTORADIOBUTTON | WS_GROUP, 71, 7, 33,
         10},
        {ControlClass::Button, IDC_SURFACE_EDGE_CURVES, L"Edge curves", kChild | BS_AUTORADIOBUTTON, 70, 55,
         56, 10},
        {ControlClass::ComboBox, IDC_MESH_TYPE, L"", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 123,
         20, 68, 93},
        {ControlClass::Button, IDC_MESH_WARNING, L"Display polyface mesh limit warning",
         kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 84, 37, 126, 10},
        {ControlClass::Button, IDOK, L"&OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 54, 84, 50, 14},
        {ControlClass::Button, IDCANCEL, L"&Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 112, 84, 50, 14},
        {ControlClass::Static, IDC_STATIC, L"Mesh type", kChild | SS_LEFT | WS_GROUP, 84, 22, 34, 8},
        {ControlClass::Static, IDC_STATIC, L"", kChild | SS_ETCHEDHORZ, 7, 74, 203, 1},
        {ControlClass::Static, IDC_STATIC, L"Import surfaces as", kChild | SS_LEFT | WS_GROUP, 7, 7, 58, 8},
    };
    return dialog;
}

framework::DialogInitData OptionsDialogInitData()
{
    framework::DialogInitData init;
    init.id = IDD_TARVEX_OPTIONS;
    // Not sorted: an item's index is the mesh type it stands for.
    for (const brelix::MeshTypeName& meshType : brelix::kMeshTypeNames)
        init.entries.push_back({IDC_MESH_TYPE, meshType.caption});
    return init;
}
} // namespace tarvex
