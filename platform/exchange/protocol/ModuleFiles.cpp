/*
 * Finds the folders of files and of the running program, and opens a shared module for good to
 * look up one symbol in it, putting the reason in `failure` when it cannot.
 */
#include "ModuleFiles.h"

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

namespace exchange
{
std::string FolderOf(const std::string& file)
{
    const std::size_t slash = file.find_last_of('/');
    // For example, "/opt/x/lib.so" gives "/opt/x", and "lib.so" gives ".".
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

std::string ProgramFolder()
{
    char self[PATH_MAX];
    // readlink does not add a terminator, so the string is built from the returned length; a
    // failure falls back to ".".
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? FolderOf(std::string(self, static_cast<std::size_t>(length))) : std::string(".");
}

void* LoadModuleSymbol(const std::string& file, const char* symbol, std::string& failure)
{
    // Never unloaded: what it hands out may be in use until the process ends.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
    {
        const char* why = ::dlerror();
        failure = why ? why : file + ": cannot be loaded";
        return nullptr;
    }
    void* found = ::dlsym(module, symbol);
    if (!found)
        failure = file + ": it has no " + symbol;
    return found;
}
} // namespace exchange
