#pragma once
// How the readers word a file they could not read: "Unable to read file: PATH (WHY)".
#include <string>

#include "framework/CString.h"

namespace exchange
{
CString UnreadableFile(const CString& path, const std::wstring& why);
// WHY for a reader that crashed on the file (a signal, whether it ended the reader's process or was
// turned into an exception).
constexpr const wchar_t* kReaderCrashed = L"the reader crashed on this file";
// The same for a reason in UTF-8 (OpenCASCADE's messages, the worker's details).
CString UnreadableFile(const CString& path, const std::string& why);
} // namespace exchange
