/*
 * Maps Windows module handles onto loaded shared objects: a handle is the base address that dladdr
 * reports for any address inside that object. The executable's handle comes from its
 * program-header address. ModulePath turns a handle into a file path, and GetModuleHandleW finds a
 * loaded object by name through dl_iterate_phdr and then converts one of its addresses into the
 * same kind of handle.
 */
#include "framework/Module.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <sys/auxv.h>
#include <unistd.h>

#include "framework/TextEncoding.h"

namespace
{
HINSTANCE ExecutableHandle()
{
    // The program headers lie inside the executable's first mapping.
    static HINSTANCE handle =
        framework::ModuleHandleFromAddress(reinterpret_cast<const void*>(::getauxval(AT_PHDR)));
    return handle;
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator, so only the returned length is used.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// The file of the module at `handle`, absolute; empty when no module is mapped there.
std::string ModulePath(HINSTANCE handle)
{
    // A null handle means the executable, as on Windows.
    if (!handle || handle == ExecutableHandle())
        return ExecutablePath();
    Dl_info info{};
    if (!::dladdr(handle, &info) || !info.dli_fname || !*info.dli_fname)
        return {};
    std::string path = info.dli_fname;
    if (path.front() != '/')
    {
        // A library loaded by a relative name: the loader kept the name as given.
        if (char* resolved = ::realpath(path.c_str(), nullptr))
        {
            path = resolved;
            std::free(resolved);
        }
    }
    return path;
}

struct ModuleSearch
{
    std::string wanted;
    HMODULE found = nullptr;
};

// Called once per loaded object; returning 1 stops the iteration with search->found set.
int MatchModule(dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<ModuleSearch*>(data);
    if (!info->dlpi_name || !*info->dlpi_name)
        return 0;
    std::string path = info->dlpi_name;
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string& w = search->wanted;
    // A versioned library is known by its soname, "libX.so.1".
    const std::string versioned = "lib" + w + ".so.";
    // Accepts an equal full path or file name, name+".so", "lib"+name+".so", or any file name
    // starting with "lib"+name+".so."; for example, "z" matches "libz.so.1".
    if (path != w && name != w && name != w + ".so" && name != "lib" + w + ".so" &&
        name.compare(0, versioned.size(), versioned) != 0)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD)
        {
            // The first loadable segment's run-time address (load bias plus p_vaddr) lies inside
            // the object, so dladdr maps it back to the object's base.
            auto address = reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            search->found = framework::ModuleHandleFromAddress(address);
            return 1;
        }
    // An object with a matching name but no loadable segment lets the search go on.
    return 0;
}
} // namespace

namespace framework
{
HINSTANCE ModuleHandleFromAddress(const void* address)
{
    Dl_info info{};
    if (!address || !::dladdr(address, &info) || !info.dli_fbase)
        return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

std::string ModuleFileOf(const void* address)
{
    const HINSTANCE handle = ModuleHandleFromAddress(address);
    return handle ? ModulePath(handle) : std::string();
}
} // namespace framework

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (!fileName || size == 0)
        return 0;
    fileName[0] = 0;
    HINSTANCE handle = module ? framework::ModuleHandleFromAddress(module) : nullptr;
    // A non-null module address that lies in no mapped object fails instead of falling back to the
    // executable.
    if (module && !handle)
        return 0; // no module is mapped there
    std::string path = ModulePath(handle);
    if (path.empty())
        return 0;
    std::wstring wide = framework::FromUtf8(path);
    // When the path does not fit, it is cut and terminated, and size is returned: with size 4,
    // "/a/bc" gives "/a/" and 4.
    if (wide.size() + 1 > size)
    {
        wide.copy(fileName, size - 1);
        fileName[size - 1] = 0;
        return size;
    }
    wide.copy(fileName, wide.size());
    fileName[wide.size()] = 0;
    return static_cast<DWORD>(wide.size());
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (!moduleName)
        return ExecutableHandle();
    ModuleSearch search{framework::ToUtf8(moduleName)};
    if (search.wanted.empty())
        return nullptr;
    ::dl_iterate_phdr(&MatchModule, &search);
    // If no loaded object matched, a name equal to the executable's full path still finds the
    // executable.
    if (!search.found && ExecutablePath() == search.wanted)
        return ExecutableHandle();
    return search.found;
}
