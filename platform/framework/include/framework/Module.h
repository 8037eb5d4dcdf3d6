#pragma once
// Loaded modules and their handles. An HINSTANCE (HMODULE) is the base address at which the shared
// library or the executable is mapped, so a handle is unique per module and needs no table to
// keep; any address inside a module leads to its handle.
#include <string>

#include "framework/Export.h"
#include "framework/WinTypes.h"

namespace framework
{
// The handle of the module that contains `address`; null when no loaded module does.
FRAMEWORK_API HINSTANCE ModuleHandleFromAddress(const void* address);
// The absolute path (UTF-8) of the file of the module that contains `address`: where a library
// finds the files it ships beside itself. Empty when no loaded module contains it.
FRAMEWORK_API std::string ModuleFileOf(const void* address);
} // namespace framework

// The full path of a module's file (module null: the executable). Copies at most size - 1
// characters and a terminating null; returns the length copied, or `size` when the path was cut
// short, or 0 when the handle names no loaded module.
FRAMEWORK_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// The handle of a loaded module by file name (with or without folder), or of the executable for null.
FRAMEWORK_API HMODULE GetModuleHandleW(LPCWSTR moduleName);
