#pragma once
// The bounds a worker process runs within: generous for honest large files, settable for the rest.
#include <cstddef>
#include <cstdint>
#include <string>

namespace exchange
{
// Seconds a job on `inputBytes` bytes (the file read, or the shapes sent to be meshed) may take:
// the whole number of seconds in the environment variable TARVEX_TIME_LIMIT when it holds one
// (exchange/LimitSettings.h; at most a week); otherwise 60 s and 10 s more per MiB, some ten times
// what honest files take here.
int TimeLimitSeconds(std::uint64_t inputBytes);

// MiB of address space a worker may use: the environment variable TARVEX_MEMORY_LIMIT when it holds
// a whole number (exchange/LimitSettings.h); otherwise three quarters of the machine's physical
// memory.
std::size_t MemoryLimitMegabytes();

// Why a job failed that ran out of the memory limit, for the user, with the limit and how to raise
// it; `who` names the worker ("the reader").
std::wstring OutOfMemoryLimit(const wchar_t* who);
} // namespace exchange
