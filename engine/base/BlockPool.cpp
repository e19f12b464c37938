#include "engine/base/BlockPool.h"

namespace engine::blockpool {

namespace {

constexpr std::size_t kClasses = kLargestPooled / kGranule + 1;

/// The size class of a block of `bytes` bytes (1 for 1 to kGranule bytes, and so on).
constexpr std::size_t classOf(std::size_t bytes) {
    return (bytes + kGranule - 1) / kGranule;
}

struct FreeBlock {
    FreeBlock* next;
};

// The free lists of one thread. Plain data set to zero before the thread starts, so reaching it
// costs no check; the destructor that empties it at thread exit is armed by the first block
// kept (see Closer).
//
// Each list is first in, first out: a tree released in the order it was built hands its blocks
// out in that same order to the next tree, so a tree built from fresh, ascending memory keeps
// walking its memory upwards. (Taken last in, first out, every second tree would run
// downwards through memory, which made its reading and release a quarter slower.)
struct Lists {
    FreeBlock* heads[kClasses];
    FreeBlock* tails[kClasses];
    std::size_t bytes;
    bool armed;   // the Closer of this thread exists
    bool closed;  // the thread is ending: blocks are no longer kept
};
thread_local Lists lists;

void emptyLists() noexcept {
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (FreeBlock* block = lists.heads[c]) {
            lists.heads[c] = block->next;
            ::operator delete(block);
        }
        lists.tails[c] = nullptr;
    }
    lists.bytes = 0;
}

struct Closer {
    ~Closer() {
        emptyLists();
        // Containers released later in this thread's exit (held by objects destroyed after
        // this one) go to the system allocator.
        lists.closed = true;
    }
};

void arm() {
    thread_local Closer closer;
    (void)closer;
    lists.armed = true;
}

}  // namespace

void* take(std::size_t bytes) {
    if (kPooling && bytes <= kLargestPooled) {
        std::size_t c = classOf(bytes ? bytes : 1);
        if (FreeBlock* block = lists.heads[c]) {
            lists.heads[c] = block->next;
            if (!block->next) lists.tails[c] = nullptr;
            lists.bytes -= c * kGranule;
            return block;
        }
        return ::operator new(c* kGranule);
    }
    return ::operator new(bytes);
}

void give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (kPooling && bytes <= kLargestPooled && !lists.closed) {
        std::size_t c = classOf(bytes ? bytes : 1);
        std::size_t size = c * kGranule;
        if (lists.bytes + size <= kMaxPooledBytes) {
            if (!lists.armed) {
                try {
                    arm();
                } catch (...) {  // no room to register the exit hook: keep nothing
                    ::operator delete(block);
                    return;
                }
            }
            auto* free = static_cast<FreeBlock*>(block);
            free->next = nullptr;
            if (lists.tails[c]) {
                lists.tails[c]->next = free;
            } else {
                lists.heads[c] = free;
            }
            lists.tails[c] = free;
            lists.bytes += size;
            return;
        }
    }
    ::operator delete(block);
}

std::size_t pooledBytes() noexcept {
    return lists.bytes;
}

void trim() noexcept {
    emptyLists();
}

}  // namespace engine::blockpool
