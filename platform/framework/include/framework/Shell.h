#pragma once
// Opening documents with the program the desktop associates with them.
#include "framework/Export.h"
#include "framework/WinTypes.h"
#include "framework/WindowStyles.h"

// Failure results of ShellExecuteW (all 32 or less).
#define SE_ERR_FNF 2 // file not found
#define SE_ERR_PNF 3 // folder not found
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31 // no program to open it with (no opener, no display, an unknown verb)

// Opens `file` (a path, relative to `directory` or the current folder, or a URL) with the desktop's
// opener (xdg-open) when there is one and a display to show it on. The verb must be null or "open";
// `parameters` are not used for documents. The opener is started directly (never through a shell)
// and not waited for. Returns a value above 32 on success, else one of the SE_ERR_ values.
FRAMEWORK_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                      LPCWSTR directory, int showCommand);
