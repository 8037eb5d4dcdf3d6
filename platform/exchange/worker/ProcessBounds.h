#pragma once
// The bounds the worker process works within, set by itself before it touches a file.
#include <cstddef>
#include <sys/types.h>

// Builds with a sanitizer bring their own allocator and map huge shadow areas: no memory cap for
// them, and no allocator of ours.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TARVEX_WORKER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TARVEX_WORKER_SANITIZED 1
#endif
#endif
#ifndef TARVEX_WORKER_SANITIZED
#define TARVEX_WORKER_SANITIZED 0
#endif

namespace exchange
{
// Ends this process when the library's process is gone: now, if it already is, or else the moment
// it ends (whatever ends it).
void EndWithHost(pid_t host);

// Caps the address space at `megabytes` MiB, so that a file that makes the reader allocate without
// bound ends in a failed allocation, not in a machine that swaps. Builds with a sanitizer map huge
// shadow areas and are left without the cap.
void LimitMemory(std::size_t megabytes);

// Runs `job` with a stack of `bytes`: recursion deeper than that ends in a crash of this process,
// which the library reports. The job runs on this thread, its stack bounded by RLIMIT_STACK; only
// where the hard limit allows no such stack does it get a thread of its own. A process that has
// ever had a second thread takes a lock in every allocation from then on, which makes a transfer
// some 10% slower.
void RunWithStack(std::size_t bytes, void (*job)(void*), void* argument);
} // namespace exchange
