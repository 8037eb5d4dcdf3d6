// The entry points by which the host finds the module, exported under their C++ names.
#include "hostapi/ModuleEntryPoints.h"

#include "RxWin32Module.h"
#include "TarvexModule.h"

#define TARVEX_ENTRY_POINT __attribute__((visibility("default")))

namespace tarvex
{
OdRxModule*& CachedModuleObject()
{
    static OdRxModule* module = nullptr;
    return module;
}
} // namespace tarvex

TARVEX_ENTRY_POINT void odrxGetAPIVersion(int& major, int& minor, int& majorBuild, int& minorBuild)
{
    major = hostapi::kAPIVersion[0];
    minor = hostapi::kAPIVersion[1];
    majorBuild = hostapi::kAPIVersion[2];
    minorBuild = hostapi::kAPIVersion[3];
}

TARVEX_ENTRY_POINT OdRxModule* odrxCreateModuleObject(HINSTANCE& instance)
{
    OdRxModule*& cached = tarvex::CachedModuleObject();
    if (!cached)
    {
        cached = new OdRxWin32Module<QVLTarvexModule, QVLTarvexModule>(instance);
        // The module object keeps the handle from now on.
        instance = nullptr;
    }
    return cached;
}
