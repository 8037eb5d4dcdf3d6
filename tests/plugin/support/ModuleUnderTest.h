#pragma once
// The plug-in module loaded as a host loads it: the library opened with dlopen, its entry points
// looked up by their C++ names, and (while a StartedModule lives) its module object created and
// started.
#include <filesystem>
#include <string>

#include "drawing/RxModule.h"
#include "framework/WinTypes.h"
#include "hostapi/ModuleEntryPoints.h"

namespace tarvex_test
{
// The module as built, beside the test programs.
std::filesystem::path BuiltModulePath();

// A copy of the built module in `folder` (a file of its own, so that the loader takes it for
// another library and the module sees `folder` as its home).
std::filesystem::path CopyModuleInto(const std::filesystem::path& folder);

class ModuleLibrary
{
public:
    explicit ModuleLibrary(const std::filesystem::path& file = BuiltModulePath());
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    hostapi::GetAPIVersionFunction getAPIVersion = nullptr;
    hostapi::CreateModuleObjectFunction createModuleObject = nullptr;
    // The library's handle (its load address), as a host passes it.
    HINSTANCE instance() const;
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    void* m_library = nullptr;
};

// The module object created and started (initApp) for the scope; stopped (uninitApp) and deleted
// at its end.
class StartedModule
{
public:
    explicit StartedModule(ModuleLibrary& library);
    ~StartedModule();
    StartedModule(const StartedModule&) = delete;
    StartedModule& operator=(const StartedModule&) = delete;

    OdRxModule* module() const { return m_module; }

private:
    OdRxModule* m_module;
};
} // namespace tarvex_test
