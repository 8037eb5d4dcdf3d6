#pragma once
// The wide-character runtime-library calls the system makes (_wsplitpath, _wgetenv, _wunlink),
// on the C library, with paths passed to it as UTF-8.
#include <cstddef>

#include "framework/Export.h"
#include "framework/WinTypes.h"

// Environment look-up as on Windows: the variable name is matched in any letter case.
// The result stays valid until the next look-up of the same name; null when unset.
FRAMEWORK_API const wchar_t* _wgetenv(const wchar_t* name);
// Deletes a file; 0 on success, -1 when it could not be deleted.
FRAMEWORK_API int _wunlink(const wchar_t* path);
// Splits a path into drive, folder (with its trailing separator), name and extension (with its dot).
// Any output may be null. '/' and '\' both separate folders; there are no drives here.
FRAMEWORK_API void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname,
                               wchar_t* ext);
