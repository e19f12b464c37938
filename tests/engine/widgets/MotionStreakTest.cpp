// The motion streak: a ribbon behind the moving node in its parent's space, fading with age,
// growing only by the minimum segment, dying away when the node stops, on real pixels.
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/widgets/MotionStreak.h"

namespace engine::test {
namespace {

const Color4B kBlack(0, 0, 0, 255);

class MotionStreakTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        if (HasFatalFailure()) return;
        white_ = makeSolidTexture(8, 8, Color4B(255, 255, 255, 255));
    }
    /// A streak of fade 1 s, minimum segment 5, width 10, red, in a parent placed at `parentAt`.
    MotionStreak* makeStreak(Vec2 parentAt) {
        Node* parent = Node::create();
        parent->setPosition(parentAt);
        scene_->addChild(parent);
        MotionStreak* streak =
            MotionStreak::create(1.0f, 5.0f, 10.0f, Color3B(255, 0, 0), white_.get());
        parent->addChild(streak);
        return streak;
    }
    RefPtr<Texture2D> white_;
};

TEST_P(MotionStreakTest, RibbonFollowsTheMovesAndFadesWithAge) {
    for (Vec2 parentAt : {Vec2(0, 0), Vec2(30, 40)}) {
        SCOPED_TRACE(testing::Message() << "parent at " << parentAt.x << ", " << parentAt.y);
        MotionStreak* streak = makeStreak(parentAt);
        // Three moves along y = 100, 0.2 s apart: the points are 0.4, 0.2 and 0 s old.
        for (float x : {20.0f, 100.0f, 180.0f}) {
            streak->setPosition(Vec2(x, 100));
            streak->update(0.2f);
        }
        EXPECT_EQ(streak->getPointCount(), 3u);
        step(0);
        Vec2 o = parentAt;
        Color4B older = at(o.x + 60.5f, o.y + 100.5f);
        Color4B newer = at(o.x + 140.5f, o.y + 100.5f);
        EXPECT_GT(older.r, 120);
        EXPECT_GT(newer.r, older.r + 20);  // younger part of the ribbon is more opaque
        EXPECT_LT(older.g, 10);
        EXPECT_TRUE(colorNear(at(o.x + 140.5f, o.y + 108.5f), kBlack));  // beyond half the width
        EXPECT_TRUE(colorNear(at(o.x + 200.5f, o.y + 100.5f), kBlack));  // ahead of the head
        streak->getParent()->removeFromParent();
        step(0);
    }
}

TEST_P(MotionStreakTest, GrowsByTheMinimumSegmentAndDiesAwayWhenTheNodeStops) {
    MotionStreak* streak = makeStreak(Vec2(0, 0));
    streak->setPosition(Vec2(50, 50));
    streak->update(0.1f);
    streak->setPosition(Vec2(53, 50));  // under the minimum segment of 5: no new point
    streak->update(0.1f);
    EXPECT_EQ(streak->getPointCount(), 1u);
    streak->setPosition(Vec2(150, 50));
    streak->update(0.1f);
    EXPECT_EQ(streak->getPointCount(), 2u);

    // Standing still, the points age out one after the other; the ribbon keeps fading.
    streak->update(0.75f);  // the first point is 0.95 s old, the second 0.75 s
    EXPECT_EQ(streak->getPointCount(), 2u);
    step(0);
    Color4B faded = at(100.5f, 50.5f);
    EXPECT_GT(faded.r, 5);
    EXPECT_LT(faded.r, 80);
    streak->update(0.5f);
    step(0);
    EXPECT_TRUE(colorNear(at(100.5f, 50.5f), kBlack));
    EXPECT_LE(streak->getPointCount(), 1u);

    // Moving again starts a new ribbon from where the node stands.
    streak->setPosition(Vec2(150, 150));
    streak->update(0.1f);
    step(0);
    EXPECT_TRUE(colorNear(at(150.5f, 100.5f), Color4B(255, 0, 0, 255), 40));
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
}

TEST_P(MotionStreakTest, MissingTextureOrBadValuesGiveNoStreak) {
    EXPECT_EQ(MotionStreak::create(1.0f, 1.0f, 10.0f, Color3B(50, 50, 50),
                                   "textures-trails/no-such-trail.png"),
              nullptr);
    EXPECT_EQ(MotionStreak::create(0.0f, 1.0f, 10.0f, Color3B(50, 50, 50), white_.get()), nullptr);
    EXPECT_EQ(MotionStreak::create(1.0f, 1.0f, -1.0f, Color3B(50, 50, 50), white_.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, MotionStreakTest, ::testing::Values("gl", "raster"),
                         backendName);

}  // namespace
}  // namespace engine::test
