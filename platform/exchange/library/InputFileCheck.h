#pragma once
#include "framework/CString.h"

namespace exchange
{
// Empty when `path` names a non-empty file this process can read; otherwise the reason,
// worded for the user ("Unable to read file: ... (...)").
CString CheckInputFile(const CString& path);
} // namespace exchange
