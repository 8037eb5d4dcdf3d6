/*
 * Loads the STL module on first need and hands out its table of functions. Load runs once through
 * std::call_once, and every later caller reuses the stored table or failure. PreloadStlModule can
 * start that first load on a background thread, which the static Preloader joins at static
 * destruction.
 */
#include "StlModule.h"

#include <dlfcn.h>
#include <mutex>
#include <thread>

#include "WorkerProcess.h"

namespace exchange
{
namespace
{
struct LoadedModule
{
    std::once_flag once;
    const StlFunctions* functions = nullptr;
    std::string failure;
};
LoadedModule g_module;

void Load()
{
    const std::string file = BesideThisLibrary("tarvex-exchange-stl.so");
    // Never unloaded: the functions may be in use until this process ends.
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* why = ::dlerror();
        g_module.failure = why ? why : file + ": cannot be loaded";
        return;
    }
    using Get = const StlFunctions* (*)();
    const auto get = reinterpret_cast<Get>(::dlsym(library, TARVEX_STL_FUNCTIONS_SYMBOL));
    if (!get)
        g_module.failure = file + ": it has no " TARVEX_STL_FUNCTIONS_SYMBOL;
    else
        g_module.functions = get();
}

// The thread that loads the module ahead; joined before this library goes.
struct Preloader
{
    std::mutex lock;
    std::thread thread;
    ~Preloader()
    {
        if (thread.joinable())
            thread.join();
    }
} g_preloader;
} // namespace

const StlFunctions* StlModule(std::string& failure)
{
    std::call_once(g_module.once, Load);
    failure = g_module.failure;
    return g_module.functions;
}

void PreloadStlModule()
{
    const std::lock_guard<std::mutex> guard(g_preloader.lock);
    // At most one preload thread is ever started. Once it exists, later calls return at once, even
    // after it has finished.
    if (g_preloader.thread.joinable())
        return;
    g_preloader.thread = std::thread(
        []
        {
            std::string ignored;
            StlModule(ignored);
        });
}
} // namespace exchange
