#pragma once
#include "framework/WinTypes.h"

// Loads the menu file "Tarvex.mnu" that lies beside the module and inserts its pull-down menu
// into the host's menu bar. What the host does with a missing file is the host's affair.
void LoadTarvexMenu(HINSTANCE* instance);
