// OpenCASCADE's STEP reader in a module of its own, which the worker loads only for a STEP file:
// a worker then never spends its start-up on the libraries of a format it does not read.
#include <STEPControl_Reader.hxx>

#include "ReaderModule.h"
#include "StepRootTransfer.h"

extern "C" TARVEX_READER_MODULE_API XSControl_Reader* TarvexNewReader()
{
    return new STEPControl_Reader();
}

extern "C" TARVEX_READER_MODULE_API RootTransfer* TarvexNewRootTransfer(XSControl_Reader& reader)
{
    return new exchange::StepRootTransfer(reader);
}
