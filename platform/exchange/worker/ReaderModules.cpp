#include "ReaderModules.h"

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

#include "readers/ReaderModule.h"

namespace exchange
{
namespace
{
// The folder of this program, where its reader modules are installed.
std::string ProgramFolder()
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return ".";
    const std::string path(self, static_cast<std::size_t>(length));
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
} // namespace

std::unique_ptr<XSControl_Reader> NewReader(ReadFormat format, std::string& failure)
{
    const std::string module = ProgramFolder() + (format == ReadFormat::kIges ? "/tarvex-exchange-iges.so"
                                                                              : "/tarvex-exchange-step.so");
    // Never unloaded: the process ends with its job.
    void* library = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* why = ::dlerror();
        failure = why ? why : module + ": cannot be loaded";
        return nullptr;
    }
    const auto make = reinterpret_cast<TarvexNewReaderFunction>(::dlsym(library, TARVEX_NEW_READER_SYMBOL));
    if (!make)
    {
        failure = module + ": it has no " TARVEX_NEW_READER_SYMBOL;
        return nullptr;
    }
    return std::unique_ptr<XSControl_Reader>(make());
}
} // namespace exchange
