#pragma once
// The two functions through which a host finds a loadable module. A module exports them under
// their C++ (mangled) names, which encode these signatures; the host looks them up by those names.
#include "drawing/RxModule.h"
#include "framework/WinTypes.h"

// The SDK interface version the module was built for.
void odrxGetAPIVersion(int& major, int& minor, int& majorBuild, int& minorBuild);
// The module's one module object; takes over `instance` (set to null) when it creates the object.
OdRxModule* odrxCreateModuleObject(HINSTANCE& instance);

namespace hostapi
{
typedef void (*GetAPIVersionFunction)(int&, int&, int&, int&);
typedef OdRxModule* (*CreateModuleObjectFunction)(HINSTANCE&);

// The symbol names under which the entry points above are exported (Itanium C++ ABI).
inline constexpr const char* kGetAPIVersionSymbol = "_Z17odrxGetAPIVersionRiS_S_S_";
inline constexpr const char* kCreateModuleObjectSymbol = "_Z22odrxCreateModuleObjectRP11HINSTANCE__";

// The interface version that hosts of this SDK accept.
inline constexpr int kAPIVersion[4] = {2, 6, 1, 0};
} // namespace hostapi
