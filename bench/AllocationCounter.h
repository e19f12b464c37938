// The number of operator new calls so far in the process (all threads), counted by the
// replaced global operators of AllocationCounter.cpp, which a benchmark links to report
// allocations.
#pragma once

#include <cstdint>

std::uint64_t allocationCount();

// A function called on every counted allocation (not on those it makes itself); null: none.
using AllocationHook = void (*)();
void setAllocationHook(AllocationHook hook);
