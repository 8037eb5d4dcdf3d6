/*
 * Loads a module's shared library, checks that its entry points exist and that its API version
 * matches the host's, creates its module object and starts it. Close stops, deletes and unloads it
 * in reverse order, and runs from the destructor and on any failure while loading.
 * DefaultModulePath names the module file beside the running executable.
 */
#include "LoadedModule.h"

#include <dlfcn.h>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <sstream>

#include "HostError.h"
#include "drawing/OdError.h"
#include "framework/Module.h"
#include "framework/TextEncoding.h"
#include "hostapi/ModuleEntryPoints.h"

namespace cadhost
{
namespace
{
std::string LastLoaderError()
{
    const char* error = ::dlerror();
    return error ? error : "unknown reason";
}

std::string VersionText(const int (&version)[4])
{
    std::ostringstream text;
    text << version[0] << '.' << version[1] << '.' << version[2] << '.' << version[3];
    return text.str();
}
} // namespace

LoadedModule::LoadedModule(const std::string& path) : m_path(path)
{
    ::dlerror();
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than at a later
    // call; RTLD_LOCAL keeps the module's symbols from libraries loaded afterwards.
    m_library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        throw HostError(kModuleFailed, "cannot load module " + path + ": " + LastLoaderError());
    try
    {
        auto getVersion = reinterpret_cast<hostapi::GetAPIVersionFunction>(
            ::dlsym(m_library, hostapi::kGetAPIVersionSymbol));
        auto createModule = reinterpret_cast<hostapi::CreateModuleObjectFunction>(
            ::dlsym(m_library, hostapi::kCreateModuleObjectSymbol));
        if (!getVersion || !createModule)
            throw HostError(kModuleFailed, "not a module of this host (no entry points): " + path);

        int version[4] = {0, 0, 0, 0};
        getVersion(version[0], version[1], version[2], version[3]);
        if (!std::equal(std::begin(version), std::end(version), std::begin(hostapi::kAPIVersion)))
            throw HostError(kModuleFailed, "module " + path + " was built for SDK version " +
                                               VersionText(version) + ", this host runs modules of version " +
                                               VersionText(hostapi::kAPIVersion));

        // The module's handle is its load address, which the module uses to find its own file.
        HINSTANCE instance = framework::ModuleHandleFromAddress(reinterpret_cast<const void*>(getVersion));
        m_module = createModule(instance);
        if (!m_module)
            throw HostError(kModuleFailed, "module " + path + " created no module object");
        m_module->initApp();
        // Marks that initApp returned, so Close calls uninitApp only for a module that started.
        m_started = true;
    }
    catch (const OdError& error)
    {
        Close();
        throw HostError(kModuleFailed, "module " + path + " failed to start: " +
                                           framework::ToUtf8(error.description().c_str()));
    }
    catch (...)
    {
        // Also catches the HostErrors thrown above, unloading the library before passing them on.
        Close();
        throw;
    }
}

LoadedModule::~LoadedModule()
{
    try
    {
        Close();
    }
    catch (const OdError&)
    {
        // Stopping a module that fails to stop must not end the host on its way out.
    }
}

void LoadedModule::Close()
{
    // The members are cleared first, so a second Close, as from the destructor after a failed
    // load, does nothing.
    OdRxModule* module = std::exchange(m_module, nullptr);
    void* library = std::exchange(m_library, nullptr);
    const bool started = std::exchange(m_started, false);
    // Deleted and closed also when stopping raises.
    struct Finish
    {
        OdRxModule* module;
        void* library;
        ~Finish()
        {
            if (module)
                module->deleteModule();
            if (library)
                ::dlclose(library);
        }
    } finish{module, library};
    if (module && started)
        module->uninitApp();
}

std::string DefaultModulePath()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without the executable's path, the bare file name goes to dlopen, which then searches its
    // own library path instead of a folder.
    if (error)
        return "Tarvex_Bricscad_9.so";
    return (self.parent_path() / "Tarvex_Bricscad_9.so").string();
}
} // namespace cadhost
