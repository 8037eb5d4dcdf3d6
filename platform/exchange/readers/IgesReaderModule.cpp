// OpenCASCADE's IGES reader in a module of its own, which the worker loads only for an IGES file:
// a worker then never spends its start-up on the libraries of a format it does not read.
#include <IGESControl_Reader.hxx>

#include "IgesRootTransfer.h"
#include "ReaderModule.h"

extern "C" TARVEX_READER_MODULE_API XSControl_Reader* TarvexNewReader()
{
    return new IGESControl_Reader();
}

extern "C" TARVEX_READER_MODULE_API RootTransfer* TarvexNewRootTransfer(XSControl_Reader& reader)
{
    return new exchange::IgesRootTransfer(reader);
}
