// The number of operator new calls so far in the process (all threads), counted by the
// replaced global operators of AllocationCounter.cpp, which a benchmark links to report
// allocations.
#pragma once

#include <cstdint>

std::uint64_t allocationCount();
