#pragma once
// Message boxes, answered by the active framework::UserInterface.
#include "framework/CommandIds.h"
#include "framework/Export.h"
#include "framework/WinTypes.h"

// Buttons
#define MB_OK 0x00000000U
#define MB_OKCANCEL 0x00000001U
#define MB_ABORTRETRYIGNORE 0x00000002U
#define MB_YESNOCANCEL 0x00000003U
#define MB_YESNO 0x00000004U
#define MB_RETRYCANCEL 0x00000005U
#define MB_TYPEMASK 0x0000000FU
// Icons
#define MB_ICONHAND 0x00000010U
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020U
#define MB_ICONEXCLAMATION 0x00000030U
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040U
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0U
// The button that Enter chooses
#define MB_DEFBUTTON1 0x00000000U
#define MB_DEFBUTTON2 0x00000100U
#define MB_DEFBUTTON3 0x00000200U
#define MB_DEFBUTTON4 0x00000300U
#define MB_DEFMASK 0x00000F00U

// Shows a message box and returns the id of the button chosen. A null caption reads "Error", the
// caption callers expect for a box they did not name; a null text is empty.
FRAMEWORK_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// The framework's message box: owned by the main window, with the application's name as caption.
FRAMEWORK_API int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
// The application's name: the first named application object's, else the executable's file title.
FRAMEWORK_API const wchar_t* AfxGetAppName();
