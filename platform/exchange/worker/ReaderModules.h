#pragma once
// The readers of the exchange formats, each loaded from its module (beside the worker program) when
// the first file of its format comes.
#include <XSControl_Reader.hxx>
#include <memory>
#include <string>

#include "WorkerFrames.h"

namespace exchange
{
// A new reader of `format`; null, with why in `failure`, when its module cannot be loaded.
std::unique_ptr<XSControl_Reader> NewReader(ReadFormat format, std::string& failure);
} // namespace exchange
