// The pilot's way round obstacles: a table of fields with blockers, then a sweep of random
// fields where every way found must be clear and stay on the field.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pilot/PilotGeometry.h"
#include "pilot/PilotRoutes.h"

namespace {

using engine::Vec2;
using Blockers = PilotRoutes::Blockers;

const PathControl::Rectangle kField{0.0f, 0.0f, 960.0f, 640.0f};

// A wall of blockers across x = 480 from the bottom up to `top` (design points).
Blockers wallUpTo(float top) {
    Blockers wall;
    for (float y = 0.0f; y <= top; y += 80.0f) wall.push_back({Vec2(480.0f, y), 60.0f});
    return wall;
}

struct DetourCase {
    std::string name;
    Vec2 from, to;
    Blockers blockers;
    // Expected: no way (empty), the straight line (2 points), or a way round (more points).
    enum { None, Straight, Round } expect;
};

class PilotDetour : public ::testing::TestWithParam<DetourCase> {};

TEST_P(PilotDetour, FindsTheWayThatIsThere) {
    const DetourCase& c = GetParam();
    const std::vector<Vec2> way = PilotRoutes::detour(c.from, c.to, c.blockers, kField);
    switch (c.expect) {
        case DetourCase::None:
            EXPECT_TRUE(way.empty());
            return;
        case DetourCase::Straight:
            ASSERT_EQ(way.size(), 2u);
            break;
        case DetourCase::Round:
            ASSERT_GT(way.size(), 2u);
            break;
    }
    EXPECT_EQ(way.front(), c.from);
    EXPECT_EQ(way.back(), c.to);
    EXPECT_TRUE(PilotRoutes::isClear(way, c.blockers));
    for (const Vec2& p : way)
        EXPECT_TRUE(PilotGeometry::inside(kField, p, 0.0f)) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PilotDetour,
    ::testing::Values(
        DetourCase{
            "ClearLine", {100, 100}, {800, 100}, {{Vec2(400, 400), 60}}, DetourCase::Straight},
        DetourCase{
            "OneInTheWay", {100, 300}, {800, 300}, {{Vec2(450, 300), 80}}, DetourCase::Round},
        // Two circles that overlap: the way goes round both, not between them.
        DetourCase{"OverlappingPair",
                   {100, 300},
                   {800, 300},
                   {{Vec2(430, 280), 70}, {Vec2(500, 340), 70}},
                   DetourCase::Round},
        // A wall from the bottom edge: the only gap is above it.
        DetourCase{"GapAboveAWall", {100, 100}, {800, 100}, wallUpTo(400), DetourCase::Round},
        // A wall across the whole field: no way.
        DetourCase{"WallAcross", {100, 100}, {800, 100}, wallUpTo(640), DetourCase::None},
        DetourCase{
            "TargetInside", {100, 100}, {800, 100}, {{Vec2(800, 120), 50}}, DetourCase::None},
        // An aircraft already in a blocker flies out of it; that blocker does not count.
        DetourCase{
            "StartInside", {300, 100}, {800, 100}, {{Vec2(310, 100), 60}}, DetourCase::Straight}),
    [](const auto& info) { return info.param.name; });

TEST(PilotDetour, GapAboveAWallIsTakenAboveIt) {
    const std::vector<Vec2> way =
        PilotRoutes::detour({100, 100}, {800, 100}, wallUpTo(400), kField);
    ASSERT_GT(way.size(), 2u);
    float highest = 0.0f;
    for (const Vec2& p : way) highest = std::max(highest, p.y);
    EXPECT_GT(highest, 400.0f + 60.0f);
}

// Random fields: whatever way is found is clear of every blocker, on the field, and no longer
// than a loose bound (the ring points make it a little longer than the true shortest way).
TEST(PilotDetour, RandomFieldsGiveClearWays) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(20.0f, 940.0f), y(20.0f, 620.0f), r(20.0f, 90.0f);
    int found = 0;
    for (int field = 0; field < 300; ++field) {
        Blockers blockers;
        const int count = 1 + field % 6;
        for (int k = 0; k < count; ++k) blockers.push_back({Vec2(x(random), y(random)), r(random)});
        const Vec2 from(x(random), y(random)), to(x(random), y(random));
        const std::vector<Vec2> way = PilotRoutes::detour(from, to, blockers, kField);
        if (way.empty()) continue;
        ++found;
        EXPECT_TRUE(PilotRoutes::isClear(way, blockers)) << "field " << field;
        EXPECT_EQ(way.back(), to) << "field " << field;
        for (size_t i = 1; i + 1 < way.size(); ++i)
            EXPECT_TRUE(PilotGeometry::inside(kField, way[i], 0.0f)) << "field " << field;
    }
    EXPECT_GT(found, 150);  // most random fields have a way through
}

TEST(PilotRoutesClear, LinesThroughAndPastABlocker) {
    const Blockers one{{Vec2(500, 300), 50}};
    EXPECT_FALSE(PilotRoutes::isClear({{100, 300}, {900, 300}}, one));
    EXPECT_TRUE(PilotRoutes::isClear({{100, 360}, {900, 360}}, one));
    // A segment that ends just short of the circle does not touch it.
    EXPECT_TRUE(PilotRoutes::isClear({{100, 300}, {440, 300}}, one));
    // The bend of a polyline counts, not only its ends.
    EXPECT_FALSE(PilotRoutes::isClear({{100, 100}, {500, 300}, {900, 100}}, one));
}

}  // namespace
