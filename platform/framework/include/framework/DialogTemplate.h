#pragma once
// A dialog as data: the controls, styles and positions of a dialog resource, written here as
// plain structs that a module registers with its module state.
#include <string>
#include <vector>

#include "framework/WinTypes.h"
#include "framework/WindowStyles.h"

namespace framework
{
// The window class of a control. Which kind of button or list it is comes from its style bits
// (BS_*, CBS_*, SS_*), so one class serves every kind of button, list or static text.
enum class ControlClass
{
    Button,
    Static,
    ComboBox,
};

struct DialogControlTemplate
{
    ControlClass controlClass = ControlClass::Static;
    int id = -1;                             // IDC_STATIC (-1) for controls that no code addresses
    std::wstring text;                       // empty for none; '&' marks the mnemonic letter
    DWORD style = 0;                         // WS_CHILD | WS_VISIBLE | the class's own bits
    int x = 0, y = 0, width = 0, height = 0; // dialog units
};

struct DialogTemplate
{
    UINT id = 0;
    std::wstring caption;
    std::wstring fontName;
    int pointSize = 8;
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    // In template order, which is also the tab order and the order radio groups are read in.
    std::vector<DialogControlTemplate> controls;
};

// One string added to a list control when the dialog is initialised.
struct DialogInitEntry
{
    int controlId = 0;
    std::wstring text;
};

// A dialog's initialisation data (the dialog-init resource): strings for its lists, added in
// this order when the base OnInitDialog runs.
struct DialogInitData
{
    UINT id = 0;
    std::vector<DialogInitEntry> entries;
};
} // namespace framework
