#pragma once
#include <TopoDS_Shape.hxx>
#include <string>

#include "WorkerChannel.h"

namespace exchange
{
// Reads `file` with OpenCASCADE's reader of `format`, transfers every root and sends them back as
// one compound (kShapes), or sends why it failed (kFailure). Progress of the reading and of the
// transfer goes along, and what the reader's check of the loaded file found wrong (kLoadFaults).
// Ends the job (kEnd) before the reader's model is let go of, which takes a while, and returns the
// roots it sent (null when it failed).
TopoDS_Shape ReadFileJob(WorkerChannel& channel, ReadFormat format, const std::string& file);
} // namespace exchange
