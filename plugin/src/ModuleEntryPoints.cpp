// The entry points by which the host finds the module, exported under their C++ names.
#include "tarvex/ModuleEntryPoints.h"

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
    major = tarvex::kAPIVersion[0];
    minor = tarvex::kAPIVersion[1];
    majorBuild = tarvex::kAPIVersion[2];
    minorBuild = tarvex::kAPIVersion[3];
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
