#pragma once
// Work done on several cores by processes forked from the worker once it has read a file: each
// child starts with the parent's memory as it is (the model read, shared until written), does one
// slice of the work and hands back bytes. A process of its own for each slice, not a thread:
// OpenCASCADE's transfer keeps state in globals (units, flags) that threads would share.
//
// A child copies the pages it writes, and OpenCASCADE writes to every object it as much as looks at
// (its reference count): a child that worked through a quarter of the model would hold a copy of a
// quarter of it. The slices are therefore small, each in a child of its own, a few children at a
// time: at any moment the children together hold copies of little of the model. What a child
// allocates takes fresh pages (ForkedWork.cpp says how), not the gaps of the parent's heap.
#include <functional>
#include <string>

namespace exchange
{
// The CPUs this process may run on.
int UsableCpus();

// Runs `work(slice)` for each slice from 0 to `slices` - 1, each in a child of this process, at most
// `atOnce` children at a time, and gives each slice's bytes to `take` here as they come (in no
// particular order). True when every slice's child ended its work and `take` took its bytes; false
// as soon as one did not (it crashed, ran out of memory or could not start, or `take` refused), and
// then the children still working are stopped. The children end with this process, never touch its
// socket to the library, and share what is left of its memory limit.
bool ForkedWork(int slices, int atOnce, const std::function<std::string(int slice)>& work,
                const std::function<bool(int slice, std::string bytes)>& take);
} // namespace exchange
