// Widening a centre line into strip vertices: straight runs, bends (mitred and cut at the
// limit), repeated points and lines without any direction.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/widgets/LineStrip.h"

namespace engine {
namespace {

::testing::AssertionResult near(Vec2 a, Vec2 b) {
    if (std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

TEST(LineStripTest, VerticesLieHalfTheWidthEitherSideOfTheLine) {
    struct Case {
        const char* name;
        std::vector<Vec2> centres;
        float width;
        std::vector<Vec2> expected;  // 2 per centre point: left, right (seen along the line)
    };
    const std::vector<Case> cases = {
        {"straight, to the right",
         {{0, 0}, {10, 0}, {30, 0}},
         4,
         {{0, 2}, {0, -2}, {10, 2}, {10, -2}, {30, 2}, {30, -2}}},
        {"straight, upwards", {{5, 5}, {5, 15}}, 2, {{4, 5}, {6, 5}, {4, 15}, {6, 15}}},
        // A right-angle turn to the left: the corner vertices sit on the bisector, √2 × 1 out.
        {"right angle",
         {{0, 0}, {10, 0}, {10, 10}},
         2,
         {{0, 1}, {0, -1}, {10 - 1, 1}, {10 + 1, -1}, {9, 10}, {11, 10}}},
        // A repeated point takes its neighbours' direction instead of collapsing.
        {"repeated point",
         {{0, 0}, {10, 0}, {10, 0}, {20, 0}},
         2,
         {{0, 1}, {0, -1}, {10, 1}, {10, -1}, {10, 1}, {10, -1}, {20, 1}, {20, -1}}},
        {"single point", {{3, 4}}, 6, {{3, 7}, {3, 1}}},
        {"all points coincide", {{3, 4}, {3, 4}}, 2, {{3, 5}, {3, 3}, {3, 5}, {3, 3}}},
        // Turning straight back: the turning point keeps the side of the incoming segment.
        {"hairpin",
         {{0, 0}, {10, 0}, {0, 0}},
         2,
         {{0, 1}, {0, -1}, {10, 1}, {10, -1}, {0, -1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> out(2 * c.centres.size());
        LineStrip::widen(c.centres.data(), c.centres.size(), c.width, out.data());
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(near(out[i], c.expected[i]));
        }
    }
}

TEST(LineStripTest, SharpBendsAreCutAtTheMiterLimit) {
    // Sweep the turn angle: the corner offset is half / cos(turn / 2) until the limit, then the
    // limit.
    for (int degrees = 0; degrees <= 175; degrees += 5) {
        SCOPED_TRACE(degrees);
        float turn = degreesToRadians(static_cast<float>(degrees));
        Vec2 centres[3] = {{-10, 0}, {0, 0}, Vec2(std::cos(turn), std::sin(turn)) * 10.0f};
        Vec2 out[6];
        LineStrip::widen(centres, 3, 4.0f, out);
        float reach = out[2].length();
        float expected = std::fmin(2.0f / std::cos(turn / 2.0f), 2.0f * LineStrip::kMiterLimit);
        EXPECT_NEAR(reach, expected, 1e-3f);
        EXPECT_TRUE(near(out[2], -out[3]));
    }
}

}  // namespace
}  // namespace engine
