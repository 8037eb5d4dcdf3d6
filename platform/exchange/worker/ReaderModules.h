#pragma once
// The readers of the exchange formats, each loaded from its module (beside the worker program) when
// the first file of its format comes.
#include <XSControl_Reader.hxx>
#include <memory>
#include <string>

#include "WorkerFrames.h"
#include "ReaderModule.h"

namespace exchange
{
struct ReaderOfFormat
{
    std::unique_ptr<XSControl_Reader> reader;
    // Makes what transfers the roots the reader loaded, once its transfer has begun.
    TarvexNewRootTransferFunction newRootTransfer = nullptr;
};

// A new reader of `format`; without one, with why in `failure`, when its module cannot be loaded.
ReaderOfFormat NewReader(ReadFormat format, std::string& failure);
} // namespace exchange
