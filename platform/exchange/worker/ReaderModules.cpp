#include "ReaderModules.h"

#include "ModuleFiles.h"
#include "ReaderModule.h"

namespace exchange
{
std::unique_ptr<XSControl_Reader> NewReader(ReadFormat format, std::string& failure)
{
    const std::string module = ProgramFolder() + (format == ReadFormat::kIges ? "/tarvex-exchange-iges.so"
                                                                              : "/tarvex-exchange-step.so");
    const auto make = reinterpret_cast<TarvexNewReaderFunction>(
        LoadModuleSymbol(module, TARVEX_NEW_READER_SYMBOL, failure));
    return std::unique_ptr<XSControl_Reader>(make ? make() : nullptr);
}
} // namespace exchange
