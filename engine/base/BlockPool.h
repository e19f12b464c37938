// A per-thread pool for the storage of the dictionaries and arrays of Values.
//
// A data file is read into a tree of many small containers that are built together and released
// together. The system allocator serves such bursts slowly, because it merges the freed blocks
// with their neighbours and splits them again for the next burst. The pool keeps freed blocks
// of up to kLargestPooled bytes on free lists, one per size in steps of kGranule bytes, and hands
// them out again first. It keeps at most kMaxPooledBytes per thread; blocks beyond that, and
// larger ones, go straight back to the system allocator. A block may be released on another
// thread than the one that took it: it then joins that thread's pool.
//
// Builds with AddressSanitizer use the system allocator directly, so that a use of a container
// after its release is still caught.
#pragma once

#include <cstddef>
#include <new>

#include "engine/base/Sanitizers.h"

namespace engine {

namespace blockpool {

inline constexpr bool kPooling = !TARMIVA_ADDRESS_SANITIZER;

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestPooled = 4096;
constexpr std::size_t kMaxPooledBytes = std::size_t(32) << 20;

/// A block of at least `bytes` bytes, aligned for any ordinary type; throws std::bad_alloc.
void* take(std::size_t bytes);
/// Gives back a block that take(`bytes`) returned (the same `bytes`).
void give(void* block, std::size_t bytes) noexcept;
/// Bytes held on this thread's free lists.
std::size_t pooledBytes() noexcept;
/// Gives every block held on this thread's free lists back to the system allocator.
void trim() noexcept;

}  // namespace blockpool

/// An allocator drawing on the block pool, for standard containers.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(blockpool::take(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        blockpool::give(block, count * sizeof(T));
    }

    template <class U>
    friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace engine
