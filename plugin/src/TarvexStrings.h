#pragma once
// The product's fixed texts, shared by the commands, the dialogs and their settings. What the
// import reports on the command line, which the host reads too, is in brelix/ImportReport.h.

namespace tarvex
{
// Caption of the product's message boxes and text of its about box.
inline constexpr const wchar_t* kProductCaption = L"Tarvex for Bricscad 9 version 1.0";
inline constexpr const wchar_t* kCommandGroup = L"Tarvex Commands";
} // namespace tarvex
