#pragma once
// The import's report counts what was converted; what was left out is told apart, with the reason
// that the error text holds, for the host to show (framework/WarningLog.h).
#include <string>

#include "QVLBrelix.h"
#include "framework/WarningLog.h"

namespace brelix
{
// `kind` is what was left out: "edge", "face", ...
inline void LogLeftOut(const wchar_t* kind)
{
    framework::LogWarning(std::wstring(kind) + L" left out: " + QVLBrelix::GetError().GetString());
}
} // namespace brelix
