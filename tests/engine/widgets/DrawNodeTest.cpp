// The draw node on real pixels: filled dots where they belong, the two-dot end marker of a
// flight path, the node's transform and opacity, and clearing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/widgets/DrawNode.h"

namespace engine::test {
namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);

class DrawNodeTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        if (HasFatalFailure()) return;
        node_ = DrawNode::create(2.0f);
        scene_->addChild(node_);
    }
    DrawNode* node_ = nullptr;  // kept alive by the scene
};

TEST_P(DrawNodeTest, DotFillsItsDiscOnly) {
    node_->drawDot(Vec2(100, 80), 20, Color4F(1, 0, 0, 1));
    step();
    struct Probe {
        Vec2 at;
        Color4B expected;
    };
    const Probe probes[] = {
        {{100.5f, 80.5f}, kRed},   {{117.5f, 80.5f}, kRed},   {{100.5f, 63.5f}, kRed},
        {{113.5f, 93.5f}, kRed},   {{123.5f, 80.5f}, kBlack}, {{100.5f, 103.5f}, kBlack},
        {{117.5f, 97.5f}, kBlack}, {{76.5f, 80.5f}, kBlack},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.at.x << ", " << p.at.y);
        EXPECT_TRUE(colorNear(at(p.at.x, p.at.y), p.expected));
    }
    EXPECT_EQ(node_->getLineWidth(), 2.0f);
}

TEST_P(DrawNodeTest, EndMarkerIsADarkRingAroundAColouredDot) {
    // Outer dot of radius 7 in translucent dark grey, inner of radius 5 in the runway colour.
    node_->drawDot(Vec2(60, 60), 7, Color4F(0.2f, 0.2f, 0.2f, 0.95f));
    node_->drawDot(Vec2(60, 60), 5, Color4F(0, 1, 0, 1));
    step();
    EXPECT_TRUE(colorNear(at(60.5f, 60.5f), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(at(63.5f, 60.5f), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(at(66.0f, 60.5f), Color4B(48, 48, 48, 255),
                          10));  // 0.2 × 0.95 of white over black
    EXPECT_TRUE(colorNear(at(69.5f, 60.5f), kBlack));
}

// A polygon filled as a fan from its centre: a non-convex star keeps its notches empty, and a
// rim of fewer than three points draws nothing.
TEST_P(DrawNodeTest, SolidPolygonFillsAStarButNotItsNotches) {
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
        const float radius = i % 2 == 0 ? 40.0f : 15.0f;
        star.push_back(Vec2(150.0f + radius * std::cos(angle), 100.0f + radius * std::sin(angle)));
    }
    node_->drawSolidPolygon(Vec2(150, 100), star, Color4F(1, 0, 0, 1));
    node_->drawSolidPolygon(Vec2(50, 50), {Vec2(40, 40), Vec2(60, 40)}, Color4F(1, 0, 0, 1));
    step();
    EXPECT_TRUE(colorNear(at(150.5f, 100.5f), kRed));    // middle
    EXPECT_TRUE(colorNear(at(150.5f, 135.5f), kRed));    // inside the top point
    EXPECT_TRUE(colorNear(at(150.5f, 143.5f), kBlack));  // beyond it
    // Between the top point and the next one (36 degrees on), at 30 points out: a notch.
    const float notch = kPi * 0.5f + kPi / 5.0f;
    EXPECT_TRUE(
        colorNear(at(150.5f + 30.0f * std::cos(notch), 100.5f + 30.0f * std::sin(notch)), kBlack));
    EXPECT_TRUE(colorNear(at(50.5f, 40.5f), kBlack));
}

TEST_P(DrawNodeTest, FollowsTheNodeTransformAndOpacityAndClears) {
    node_->drawDot(Vec2(0, 0), 10, Color4F(1, 1, 1, 1));
    node_->setPosition(Vec2(200, 120));
    node_->setScale(2.0f);  // radius 20 on screen
    node_->setOpacity(128);
    step();
    EXPECT_TRUE(colorNear(at(200.5f, 120.5f), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(colorNear(at(217.5f, 120.5f), Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(colorNear(at(223.5f, 120.5f), kBlack));
    EXPECT_TRUE(colorNear(at(100.5f, 80.5f), kBlack));

    node_->clear();
    EXPECT_EQ(node_->getVertexCount(), 0u);
    step();
    EXPECT_TRUE(colorNear(at(200.5f, 120.5f), kBlack));

    // A refill after a clear draws again: the end markers are rebuilt every frame this way.
    node_->drawDot(Vec2(0, 0), 10, Color4F(1, 0, 0, 1));
    node_->setOpacity(255);
    step();
    EXPECT_TRUE(colorNear(at(200.5f, 120.5f), kRed));
}

INSTANTIATE_TEST_SUITE_P(Backends, DrawNodeTest, ::testing::Values("gl", "raster"), backendName);

}  // namespace
}  // namespace engine::test
