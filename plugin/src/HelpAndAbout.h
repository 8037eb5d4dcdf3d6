#pragma once
#include "framework/WinTypes.h"

// Opens the help file "Tarvex_Bricscad.chm" beside the module with the desktop's opener; a warning
// box when it cannot be opened.
void ShowTarvexHelp(HWND* owner, HINSTANCE* instance);
// The product's about box.
void ShowTarvexAbout(HWND* owner);
