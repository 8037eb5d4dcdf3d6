#pragma once
// The host's standard streams as the caller left them: closed ones are opened on /dev/null, and
// a report that could not be written is told, not passed off as printed.
#include <iosfwd>
#include <string>

namespace cadhost
{
// Opens /dev/null on each of the descriptors 0 to 2 that is closed, so that no file opened later
// takes its number (a worker's socket on descriptor 1 would get what the host prints). Called
// first thing, before anything opens a file.
void OpenClosedStandardDescriptors();

// Flushes `out`; when it is standard output and the flush fails, keeps why for
// StandardOutputFailure.
void FlushOutput(std::ostream& out);

// Empty when everything written to standard output so far got there; else " (No space left on
// device)" or the like, or " (for an unknown reason)", to be added to what failed.
std::string StandardOutputFailure();
} // namespace cadhost
