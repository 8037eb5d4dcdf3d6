#pragma once
// Window, dialog and control style bits, with their documented Windows values, so that the
// system's dialog templates keep the numbers their resource files hold.
#include "framework/WinTypes.h"

// Every window
#define WS_POPUP 0x80000000UL
#define WS_CHILD 0x40000000UL
#define WS_VISIBLE 0x10000000UL
#define WS_DISABLED 0x08000000UL
#define WS_CAPTION 0x00C00000UL
#define WS_BORDER 0x00800000UL
#define WS_VSCROLL 0x00200000UL
#define WS_HSCROLL 0x00100000UL
#define WS_SYSMENU 0x00080000UL
#define WS_GROUP 0x00020000UL
#define WS_TABSTOP 0x00010000UL
#define WS_OVERLAPPEDWINDOW 0x00CF0000UL

// Dialog boxes
#define DS_SETFONT 0x40UL
#define DS_MODALFRAME 0x80UL

// Buttons: the low four bits say which kind of button
#define BS_PUSHBUTTON 0x0UL
#define BS_DEFPUSHBUTTON 0x1UL
#define BS_CHECKBOX 0x2UL
#define BS_AUTOCHECKBOX 0x3UL
#define BS_RADIOBUTTON 0x4UL
#define BS_3STATE 0x5UL
#define BS_AUTO3STATE 0x6UL
#define BS_GROUPBOX 0x7UL
#define BS_AUTORADIOBUTTON 0x9UL
#define BS_TYPEMASK 0xFUL

// Combo boxes: the low two bits say which kind of list
#define CBS_SIMPLE 0x1UL
#define CBS_DROPDOWN 0x2UL
#define CBS_DROPDOWNLIST 0x3UL
#define CBS_SORT 0x100UL

// Static controls: the low five bits say what the control shows
#define SS_LEFT 0x0UL
#define SS_CENTER 0x1UL
#define SS_RIGHT 0x2UL
#define SS_ETCHEDHORZ 0x10UL
#define SS_ETCHEDVERT 0x11UL
#define SS_TYPEMASK 0x1FUL
#define SS_NOTIFY 0x100UL

// Show commands
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
