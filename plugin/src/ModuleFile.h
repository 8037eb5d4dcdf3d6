#pragma once
// Where the module's own file lies: the menu and the help file are looked up beside it.
#include "framework/CString.h"
#include "framework/WinTypes.h"

namespace tarvex
{
// The full path of the module's file; empty when the handle names no loaded module. Unlike a
// fixed buffer of MAX_PATH characters, a long path here is never cut short.
CString ModuleFilePath(HINSTANCE instance);

struct ModuleLocation
{
    CString drive;  // always empty on this platform
    CString folder; // with its trailing separator: "/opt/cad/"
};
ModuleLocation ModuleFolder(HINSTANCE instance);
} // namespace tarvex
