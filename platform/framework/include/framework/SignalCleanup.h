#pragma once
// Leaving nothing behind when the process is stopped by SIGINT, SIGTERM or SIGHUP.
//
// Work that leaves temporary files, folders or helper processes behind registers them here for its
// duration. When one of the three signals arrives, every registered entry is acted on (processes are
// sent SIGKILL and waited for, then files are unlinked, then folders removed with rmdir), the signal's
// default disposition is restored and the signal raised again, so the process still ends with that
// signal's status (128 + its number to a shell). Only the process that registered an entry acts on
// it: a child forked without exec leaves its parent's entries alone.
//
// The handlers are installed on the first registration, and only for a signal whose disposition is
// still the default: a signal the program ignores stays ignored, and a handler of the program's own is
// neither replaced nor chained to (such a program stops its work itself, and the work's own paths then
// remove what it registered). A handler installed later by the program replaces this one.
//
// Registration is thread-safe and the handler is async-signal-safe: the entries live in a fixed table
// (paths copied into it), so a registration can fail (table full, path too long); it then returns -1,
// the work goes on and only this safety net is missing for that entry.
#include <string>
#include <sys/types.h>

#include "framework/Export.h"

namespace framework
{
// Registers a file to unlink. Returns a handle for RemoveCleanup, or -1.
FRAMEWORK_API int AddCleanupFile(const std::string& path);
// Registers an (empty once its registered files are gone) folder to rmdir. Returns a handle, or -1.
FRAMEWORK_API int AddCleanupFolder(const std::string& path);
// Registers a process to send SIGKILL. Returns a handle, or -1.
FRAMEWORK_API int AddCleanupProcess(pid_t pid);
// Ends a registration: the work finished and removed (or kept) the thing itself. -1 is ignored.
FRAMEWORK_API void RemoveCleanup(int handle);
} // namespace framework
