// The allocation counter of the benchmarks and tests that count heap allocations: every
// operator new of the process goes through here, on any thread (not under AddressSanitizer).
#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/base/Sanitizers.h"

// The replaced operators pair malloc with free; GCC cannot see that through inlining.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Replaces the global operators new and delete with versions on malloc and free that add to one
// atomic counter before they allocate, then call an optional hook. The throwing forms share two
// helpers, one plain and one for explicit alignment, while the nothrow forms count for themselves
// and hand back malloc's null. Counter and hook pointer stand outside the sanitizer condition, so
// the functions at the end compile in both builds; under the sanitizer the count stays at 0.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<AllocationHook> g_hook{nullptr};
}  // namespace

#if !TARMIVA_ADDRESS_SANITIZER
namespace {
// One flag per thread, so a hook busy on one thread doesn't silence it for allocations on another.
thread_local bool t_inHook = false;

void count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    AllocationHook hook = g_hook.load(std::memory_order_relaxed);
    // A hook that allocates comes back into count(); without the flag it would call itself without
    // end. Its own allocations are still added above: a hook that allocates twice raises the
    // counter by 3 for one outside allocation.
    if (hook && !t_inHook) {
        t_inHook = true;
        hook();
        t_inHook = false;
    }
}

void* countedAlloc(std::size_t size) {
    count();
    // malloc(0) may return null, which would read as out of memory here, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* countedAlignedAlloc(std::size_t size, std::align_val_t align) {
    count();
    // posix_memalign refuses alignments below the size of a pointer: with 8-byte pointers, a
    // request for 4 becomes 8.
    const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
    void* p = nullptr;
    if (posix_memalign(&p, a, size ? size : 1) != 0) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return countedAlloc(size);
}
void* operator new[](std::size_t size) {
    return countedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    count();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return countedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return countedAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from posix_memalign is released by plain free, so the aligned forms need no path of their
// own.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#endif  // !TARMIVA_ADDRESS_SANITIZER

std::uint64_t allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Relaxed order, and no wait for calls under way: a thread that has already loaded the old hook
// may still run it after this returns, so that function must stay callable.
void setAllocationHook(AllocationHook hook) {
    g_hook.store(hook, std::memory_order_relaxed);
}

bool allocationsCounted() {
    return !TARMIVA_ADDRESS_SANITIZER;
}
