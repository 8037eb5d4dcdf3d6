// A small shared library that asks the framework about itself from the inside.
#include <string>

#include "framework/CDialog.h"
#include "framework/Module.h"
#include "framework/ModuleState.h"

#define PROBE_API __attribute__((visibility("default")))

namespace
{
framework::DialogTemplate ProbeTemplate()
{
    framework::DialogTemplate t;
    t.id = 31000;
    t.caption = L"Probe dialog";
    return t;
}
const framework::DialogResourceRegistration kProbeDialog(AfxGetStaticModuleState(), ProbeTemplate());
} // namespace

extern "C" PROBE_API HINSTANCE ProbeOwnHandle()
{
    return AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
}

extern "C" PROBE_API HINSTANCE ProbeHandleInsideManagedState()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxGetInstanceHandle();
}

extern "C" PROBE_API int ProbeOwnFileName(wchar_t* buffer, int size)
{
    // Not through ProbeOwnHandle: an exported function may be interposed by another copy of the probe.
    HINSTANCE self = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    return static_cast<int>(GetModuleFileNameW(self, buffer, static_cast<DWORD>(size)));
}
