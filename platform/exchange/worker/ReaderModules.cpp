/*
 * Loads the reader module for a format from the program's folder and builds a reader from it; the
 * reader stays null when either of the module's two symbols cannot be loaded.
 */
#include "ReaderModules.h"

#include "ModuleFiles.h"
#include "ReaderModule.h"

namespace exchange
{
ReaderOfFormat NewReader(ReadFormat format, std::string& failure)
{
    // Any format other than kIges takes the STEP module.
    const std::string module = ProgramFolder() + (format == ReadFormat::kIges ? "/tarvex-exchange-iges.so"
                                                                              : "/tarvex-exchange-step.so");
    ReaderOfFormat found;
    const auto make = reinterpret_cast<TarvexNewReaderFunction>(
        LoadModuleSymbol(module, TARVEX_NEW_READER_SYMBOL, failure));
    if (!make)
        return found;
    found.newRootTransfer = reinterpret_cast<TarvexNewRootTransferFunction>(
        LoadModuleSymbol(module, TARVEX_NEW_ROOT_TRANSFER_SYMBOL, failure));
    // The reader is made only once both symbols resolve, so the null-reader check in ReadFileJob
    // covers either one missing.
    if (found.newRootTransfer)
        found.reader.reset(make());
    return found;
}
} // namespace exchange
