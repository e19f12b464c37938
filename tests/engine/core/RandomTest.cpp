// The random sources: repeatable for a seed, inside their ranges, and independent streams.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

// The first pass alternates the two sources; the second draws each one alone. The values can match
// only if a draw from one source leaves the other where it was.
TEST(RandomTest, TheSameSeedGivesTheSameSequencesAndStreamsDoNotDisturbEachOther) {
    engine::seedRandom(20240601u);
    std::vector<uint32_t> system;
    std::vector<int> ranged;
    for (int i = 0; i < 50; ++i) {
        system.push_back(engine::arc4random());
        ranged.push_back(engine::random(0, 1000));
    }
    engine::seedRandom(20240601u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(engine::arc4random(), system[i]);  // no ranged draws in between
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::random(0, 1000), ranged[i]);

    engine::seedRandom(20240602u);
    int same = 0;
    // A different seed must give a different sequence; one chance match in 50 draws is tolerated.
    for (int i = 0; i < 50; ++i) same += engine::arc4random() == system[i];
    EXPECT_LT(same, 2);
}

TEST(RandomTest, ARestoredStateGivesBothSequencesAgainFromWhereItWasTaken) {
    engine::seedRandom(99u);
    // Moves the two streams on by different amounts, so that the saved state has to hold their
    // positions and not just the seed.
    for (int i = 0; i < 7; ++i) (void)engine::arc4random();
    (void)engine::random(0.0f, 1.0f);
    const engine::RandomState taken = engine::saveRandomState();
    std::vector<uint32_t> system;
    std::vector<float> ranged;
    for (int i = 0; i < 20; ++i) {
        system.push_back(engine::arc4random());
        ranged.push_back(engine::rand_0_1());
    }
    // Another seed in between, then back: the same draws in the same order.
    engine::seedRandom(12345u);
    (void)engine::arc4random();
    engine::restoreRandomState(taken);
    // Saving draws nothing, so a state read back right after restoring equals the one put in.
    EXPECT_EQ(engine::saveRandomState(), taken);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(engine::arc4random(), system[i]) << i;
        EXPECT_EQ(engine::rand_0_1(), ranged[i]) << i;
    }
}

TEST(RandomTest, RangesAreInclusiveAndCovered) {
    engine::seedRandom(7u);
    std::set<int> seen;
    // 2000 draws over six values leave practically no chance of missing one, and the fixed seed
    // makes the result repeatable.
    for (int i = 0; i < 2000; ++i) {
        int v = engine::random(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(engine::random(5, 5), 5);
    EXPECT_EQ(engine::random(9, 9), 9);
    // Bounds given in the wrong order must still yield a value between them.
    int swapped = engine::random(10, 1);
    EXPECT_GE(swapped, 1);
    EXPECT_LE(swapped, 10);
    // The full range holds 2^32 values, one more than a 32-bit count can express, so the width
    // must not wrap.
    int wide = engine::random(INT_MIN, INT_MAX);
    (void)wide;

    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        float r = engine::rand_0_1();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        sum += r;
        float f = engine::random(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // The mean of 10000 even draws strays by about 0.003, so 0.02 is a generous margin.
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.02);
}
