/*
 * Loads the built plug-in module with dlopen and looks up its two entry points. StartedModule then
 * uses the library's handle to create the module object, calls initApp, and reverses this with
 * uninitApp and deleteModule. The handle is derived from the address of an exported function, as a
 * host would pass its load address. CopyModuleInto places the library at a path of its own.
 */
#include "ModuleUnderTest.h"

#include <dlfcn.h>
#include <stdexcept>

#include "framework/Module.h"

namespace tarvex_test
{
std::filesystem::path BuiltModulePath()
{
    return std::filesystem::path(TARVEX_BIN_DIR) / "Tarvex_Bricscad_9.so";
}

std::filesystem::path CopyModuleInto(const std::filesystem::path& folder)
{
    const std::filesystem::path copy = folder / "Tarvex_Bricscad_9.so";
    // Overwriting lets a test reuse a folder that already holds a copy.
    std::filesystem::copy_file(BuiltModulePath(), copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

ModuleLibrary::ModuleLibrary(const std::filesystem::path& file) : m_file(file)
{
    // RTLD_NOW resolves every symbol at load, so a host service the module needs and the test
    // program lacks makes this throw. RTLD_LOCAL keeps the module's symbols out of later lookups.
    m_library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        throw std::runtime_error(std::string("cannot load the module: ") + ::dlerror());
    getAPIVersion =
        reinterpret_cast<hostapi::GetAPIVersionFunction>(::dlsym(m_library, hostapi::kGetAPIVersionSymbol));
    createModuleObject = reinterpret_cast<hostapi::CreateModuleObjectFunction>(
        ::dlsym(m_library, hostapi::kCreateModuleObjectSymbol));
}

ModuleLibrary::~ModuleLibrary()
{
    ::dlclose(m_library);
}

HINSTANCE ModuleLibrary::instance() const
{
    // Any address inside the library would do; the exported getAPIVersion function is one.
    return framework::ModuleHandleFromAddress(reinterpret_cast<const void*>(getAPIVersion));
}

StartedModule::StartedModule(ModuleLibrary& library)
{
    HINSTANCE instance = library.instance();
    // The object must exist before initApp; the destructor undoes both steps in reverse order.
    m_module = library.createModuleObject(instance);
    m_module->initApp();
}

StartedModule::~StartedModule()
{
    m_module->uninitApp();
    m_module->deleteModule();
}
} // namespace tarvex_test
