// The block pool: freed blocks come back for requests of their size class in the order they
// were freed, the pool keeps no more than its limit, a thread's exit empties that thread's
// pool, and containers of Values built over the pool keep their contents.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/base/Value.h"

namespace engine {
namespace {

using blockpool::give;
using blockpool::pooledBytes;
using blockpool::take;

class BlockPool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!blockpool::kPooling) GTEST_SKIP() << "the pool is bypassed under AddressSanitizer";
        blockpool::trim();
    }
    void TearDown() override { blockpool::trim(); }
};

TEST_F(BlockPool, FreedBlocksReturnInTheOrderFreedWithinTheirSizeClass) {
    // Sizes at the edges of the classes: 0 and 1 share the smallest, 4096 is the largest kept.
    struct Case {
        size_t size;
        size_t sameClass;  // another size served from the same list
        size_t pooled;     // bytes the pool counts for one block
    };
    for (const Case& c : {Case{0, 16, 16}, Case{1, 16, 16}, Case{17, 32, 32}, Case{432, 420, 432},
                          Case{4096, 4081, 4096}}) {
        SCOPED_TRACE(c.size);
        std::vector<void*> blocks;
        for (int i = 0; i < 3; ++i) {
            blocks.push_back(take(c.size));
            std::memset(blocks.back(), 0xab, c.size);  // the whole block is usable
        }
        for (void* block : blocks) give(block, c.size);
        EXPECT_EQ(pooledBytes(), 3 * c.pooled);
        for (void* block : blocks) EXPECT_EQ(take(c.sameClass), block);
        EXPECT_EQ(pooledBytes(), 0u);
        for (void* block : blocks) give(block, c.sameClass);
        blockpool::trim();
    }

    void* large = take(4097);  // beyond the largest size kept: straight back to the system
    give(large, 4097);
    EXPECT_EQ(pooledBytes(), 0u);
    give(nullptr, 64);
    EXPECT_EQ(pooledBytes(), 0u);
}

TEST_F(BlockPool, KeepsNoMoreThanItsLimit) {
    constexpr size_t kSize = 4096;
    size_t count = blockpool::kMaxPooledBytes / kSize + 10;
    std::vector<void*> blocks;
    for (size_t i = 0; i < count; ++i) blocks.push_back(take(kSize));
    for (void* block : blocks) give(block, kSize);
    EXPECT_EQ(pooledBytes(), blockpool::kMaxPooledBytes);
    blockpool::trim();
    EXPECT_EQ(pooledBytes(), 0u);
}

TEST_F(BlockPool, ABlockFreedOnAnotherThreadJoinsThatThreadsPool) {
    void* block = take(100);
    size_t pooledThere = 0;
    size_t reusedThere = 0;
    std::thread other([&] {
        give(block, 100);
        pooledThere = pooledBytes();
        reusedThere = take(112) == block ? 1 : 0;
        give(block, 112);  // left in the pool the thread's exit empties
    });
    other.join();
    EXPECT_EQ(pooledThere, 112u);
    EXPECT_EQ(reusedThere, 1u);
    EXPECT_EQ(pooledBytes(), 0u) << "this thread's pool is untouched";
}

TEST_F(BlockPool, ContainersOfValuesKeepTheirContentsThroughReuse) {
    // Trees built, released and built again over the same blocks.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ValueVector records;
        for (int i = 0; i < 200; ++i) {
            ValueMap record;
            for (int k = 0; k < 12; ++k) record["key" + std::to_string(k)] = Value(i * 100 + k);
            record["points"] = Value(ValueVector{Value(i), Value(std::string(40, 'p'))});
            records.push_back(Value(std::move(record)));
        }
        ValueVector copy = records;
        records.erase(records.begin(), records.begin() + 100);
        for (int i = 0; i < 200; ++i) {
            const ValueMap& record = copy[i].asValueMap();
            ASSERT_EQ(record.size(), 13u);
            EXPECT_EQ(record.at("key11").asInt(), i * 100 + 11);
            EXPECT_EQ(record.at("points").asValueVector()[0].asInt(), i);
        }
        EXPECT_EQ(records.front().asValueMap().at("key0").asInt(), 10000);
    }
    EXPECT_GT(pooledBytes(), 0u);
}

}  // namespace
}  // namespace engine
