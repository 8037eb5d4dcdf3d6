#pragma once
// The most memory this process has held at once, to show that a step works in bounded memory:
// compare the figure before and after it.
#include <cstddef>

namespace testsupport
{
// The peak resident size of this process so far, in bytes.
std::size_t PeakResidentBytes();
} // namespace testsupport
