// The number of operator new calls so far in the process (all threads), counted by the
// replaced global operators of AllocationCounter.cpp, which a benchmark or a test executable
// links to report or check allocations. Under AddressSanitizer the sanitizer owns operator new
// (replacing it would hide the mismatched new and delete it looks for): nothing is counted
// there, and allocationsCounted() says so.
#pragma once

#include <cstdint>

std::uint64_t allocationCount();
bool allocationsCounted();

// A function called on every counted allocation (not on those it makes itself); null: none.
using AllocationHook = void (*)();
void setAllocationHook(AllocationHook hook);
