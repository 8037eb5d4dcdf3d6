/*
 * Loads the STL module once per process under a once_flag; later calls get the same table, or null
 * with the stored failure.
 */
#include "StlModule.h"

#include <mutex>

#include "ModuleFiles.h"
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
    using Get = const StlFunctions* (*)();
    // Without the symbol, functions stays null; LoadModuleSymbol is given failure to hold the
    // reason.
    if (const auto get = reinterpret_cast<Get>(LoadModuleSymbol(
            BesideThisLibrary("tarvex-exchange-stl.so"), TARVEX_STL_FUNCTIONS_SYMBOL, g_module.failure)))
        g_module.functions = get();
}
} // namespace

const StlFunctions* StlModule(std::string& failure)
{
    std::call_once(g_module.once, Load);
    failure = g_module.failure;
    return g_module.functions;
}
} // namespace exchange
