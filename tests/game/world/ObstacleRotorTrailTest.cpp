// Obstacles, rotors and the smoke trails of damaged aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "WorldTestSupport.h"
#include "world/Obstacle.h"
#include "world/Rotor.h"
#include "world/TarmivaMotionStreak.h"

using engine::Value;
using worldtest::dict;

namespace {

// Exercises obstacles built from dictionaries, a rotor and the smoke trails of aircraft, mostly by
// calling their update methods with chosen frame times. The volcano animation is the exception: it
// hangs in the scene and advances through step(). Trails take one of two paths: updateWithSource
// while an aircraft carries them, then sourceGone followed by updateWithoutSource until they
// detach. The fixture registers the 40 x 40 rock frame and points file lookup at the asset folder,
// and trail() builds each streak from the same values.
class ObstacleRotorTrailTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        worldtest::addSolidFrame("rock.png", 40, 40);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths({"2.0"});
    }
    static TarmivaMotionStreak* trail() {
        return TarmivaMotionStreak::create(0.5f, 1.0f, 6.0f, engine::Color3B(200, 200, 200),
                                           "textures-trails/path-line.png");
    }
};

TEST_F(ObstacleRotorTrailTest, ObstacleKindsScaleAndCollisionCircles) {
    engine::ValueVector circles;
    circles.emplace_back(dict({{"x", Value(0)}, {"y", Value(0)}, {"r", Value(12)}}));
    Obstacle* rock = Obstacle::createObstacle(dict({{"img", Value("rock.png")},
                                                    {"scale", Value(2)},
                                                    {"collisions", Value(circles)},
                                                    {"x", Value("LEFT")},
                                                    {"y", Value("BOTTOM")}}));
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->kind, OBSTACLE);
    EXPECT_TRUE(rock->isCollidable);
    EXPECT_FALSE(rock->showsWarnings);
    EXPECT_FALSE(rock->warnsOthers);
    EXPECT_TRUE(rock->getExplosiveCollision());
    EXPECT_FLOAT_EQ(rock->getScale(), 2.0f);
    // The scaled sprite (80 x 80) sets the keyword placement; circles ignore "scale".
    EXPECT_EQ(rock->getPosition(), engine::Vec2(40, 40));
    ASSERT_EQ(rock->collisions.size(), 1u);
    EXPECT_FLOAT_EQ(rock->collisions[0].radius, 12.0f);
    // The box still reads 0 on these sides, though a circle of radius 12 on a rock at (40, 40)
    // would reach x = 52. Creating the obstacle has therefore not worked the circles into it.
    EXPECT_FLOAT_EQ(rock->quadTreeBox.maxX, 0.0f);
    EXPECT_FLOAT_EQ(rock->quadTreeBox.minY, 0.0f);

    Obstacle* cloud = Obstacle::createObstacle(dict({{"explosive-collision", Value(false)}}));
    EXPECT_FALSE(cloud->getExplosiveCollision());
    // Even a whole second of update leaves a freshly created obstacle idle.
    cloud->update(1.0f);
    EXPECT_EQ(cloud->status, IDLE);
}

// The order matters: the obstacle without frames has to be built before the loop below registers
// any, or it would get a fire child too. The first obstacle fails on the name alone.
TEST_F(ObstacleRotorTrailTest, VolcanoFireNeedsItsNameAndAtLeastOneFrame) {
    Obstacle* other = Obstacle::createObstacle(dict({{"animation", Value("SMOKE")}}));
    EXPECT_EQ(other->getChildrenCount(), 0u);
    Obstacle* noFrames = Obstacle::createObstacle(dict({{"animation", Value("VOLCANO FIRE")}}));
    EXPECT_EQ(noFrames->getChildrenCount(), 0u);

    // Only some of the 32 frames exist: the missing ones are skipped.
    char name[32];
    // The widths become 8, 9 and 39, so the content size alone tells which frame is showing. The
    // gap between 1 and 31 tests the skipping.
    for (int i : {0, 1, 31}) {
        std::snprintf(name, sizeof name, "forest-fire-%04d", i);
        worldtest::addSolidFrame(name, 8 + i, 8);
    }
    Obstacle* volcano = Obstacle::createObstacle(
        dict({{"img", Value("rock.png")}, {"animation", Value("VOLCANO FIRE")}}));
    engine::Node* fire = volcano->getChildByName("volcano-fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getAnchorPoint(), engine::Vec2(0.3f, 0.1f));
    EXPECT_EQ(fire->getPosition(), engine::Vec2(0, 0));
    // The fire runs on scene time, so the volcano has to be in the scene before step() can advance
    // it.
    scene_->addChild(volcano);
    step(0.0f);
    step(0.07f);  // into the second frame
    EXPECT_EQ(fire->getContentSize().width, 9.0f);
    // The steps add up to 0.07, 0.13 and 0.19 s. Seeing the second, third and first frames at
    // those times fits a frame time of roughly 0.05 to 0.06 s and a loop over three frames, not
    // 32.
    step(0.06f);  // the third frame found is forest-fire-0031
    EXPECT_EQ(fire->getContentSize().width, 39.0f);
    step(0.06f);  // and round again
    EXPECT_EQ(fire->getContentSize().width, 8.0f);
}

// A rotor on its own: its frame, place and tint, and a turn counter-clockwise by its speed
// times the time it is given (that an aircraft gives it the raw frame time is an aircraft test).
TEST_F(ObstacleRotorTrailTest, RotorShowsItsFrameTintedAndTurnsCounterClockwise) {
    worldtest::addSolidFrame("rotor.png", 30, 4);
    Rotor* rotor =
        Rotor::createRotor(engine::Vec2(3, 4), "rotor.png", 360, engine::Color3B(1, 2, 3));
    ASSERT_NE(rotor, nullptr);
    EXPECT_EQ(rotor->getContentSize(), engine::Size(30, 4));
    EXPECT_EQ(rotor->getPosition(), engine::Vec2(3, 4));
    EXPECT_EQ(rotor->getColor(), engine::Color3B(1, 2, 3));
    for (int i = 0; i < 4; ++i) rotor->update(0.25f);
    // Four updates of 0.25 s at 360 degrees per second make one full turn. Positive rotation is
    // clockwise in the engine, hence the minus sign, and the angle is not wrapped back to 0.
    EXPECT_FLOAT_EQ(rotor->getRotation(), -360.0f);
    EXPECT_EQ(Rotor::createRotor(engine::Vec2(), "no-such-rotor.png", 360, engine::Color3B()),
              nullptr);
}

// The offset is given in the aircraft's own frame. With the aircraft at (100, 100), offset (0,
// -20) means (100, 80) when it moves right and (80, 100) when it moves down. The jitter of up to 3
// acts across the direction of flight, so one coordinate wavers while the other stays put.
TEST_F(ObstacleRotorTrailTest, TrailFollowsItsPointTurnedWithTheAircraftAndJittersAcross) {
    GameObject* plane = GameObject::createGameObject();
    plane->setPosition(100, 100);
    TarmivaMotionStreak* smoke = trail();
    ASSERT_NE(smoke, nullptr);
    smoke->setOffset(engine::Vec2(0, -20));
    plane->setInitialDirection(0.0);  // moving right
    float lowest = 1000, highest = -1000, steepest = 0;
    // Starts at the unjittered height, 100 - 20, so the first frame's move is held to the same
    // limit as the later ones.
    float previous = 80.0f;
    for (int i = 0; i < 200; ++i) {
        smoke->updateWithSource(1.0f / 60.0f, plane);
        EXPECT_FLOAT_EQ(smoke->getPositionX(), 100.0f);
        lowest = std::min(lowest, smoke->getPositionY());
        highest = std::max(highest, smoke->getPositionY());
        steepest = std::max(steepest, std::abs(smoke->getPositionY() - previous));
        previous = smoke->getPositionY();
    }
    EXPECT_GE(lowest, 77.0f);
    EXPECT_LE(highest, 83.0f);
    EXPECT_GT(highest - lowest, 1.0f);  // it does waver
    // Smoothly: a frame moves it by a fraction of the jitter, never from side to side.
    EXPECT_LE(steepest,
              2.0f * TarmivaMotionStreak::JITTER * TarmivaMotionStreak::JITTER_FOLLOW / 60.0f);

    // A quarter turn in radians, at float precision. The angle grows clockwise, so this points
    // down the screen.
    plane->setInitialDirection(1.5707963705062866);  // moving down
    for (int i = 0; i < 50; ++i) {
        smoke->updateWithSource(1.0f / 60.0f, plane);
        EXPECT_NEAR(smoke->getPositionY(), 100.0f, 1e-3);
        EXPECT_NEAR(smoke->getPositionX(), 80.0f, 3.0f + 1e-3);
    }
    // Node scale 2 doubles the offset.
    plane->setScale(2.0f);
    plane->setInitialDirection(0.0);
    smoke->updateWithSource(1.0f / 60.0f, plane);
    EXPECT_NEAR(smoke->getPositionY(), 60.0f, 3.0f + 1e-3);
}

// The game object must exist before sourceGone, which enters each trail in its orphanTrails list.
// Two trails are used to show that the expiry of one leaves the other listed and attached.
TEST_F(ObstacleRotorTrailTest, OrphanedTrailFadesThreeSecondsThenLeavesOnce) {
    worldtest::TestGame game;
    engine::Node* trails = engine::Node::create();
    scene_->addChild(trails);
    TarmivaMotionStreak* smoke = trail();
    TarmivaMotionStreak* other = trail();
    trails->addChild(smoke);
    trails->addChild(other);
    smoke->sourceGone();
    other->sourceGone();
    ASSERT_EQ(game.orphanTrails.size(), 2u);
    EXPECT_FLOAT_EQ(smoke->getOrphanLifetime(), 3.0f);
    // Whole seconds are exact in float, so the trail stands right on its limit here. Removal needs
    // more than 3 s, which the extra 1/60 s below supplies.
    for (int i = 0; i < 3; ++i) smoke->updateWithoutSource(1.0f);
    EXPECT_EQ(smoke->getParent(), trails);  // exactly 3 s: not yet
    smoke->updateWithoutSource(1.0f / 60.0f);
    EXPECT_EQ(smoke->getParent(), nullptr);
    ASSERT_EQ(game.orphanTrails.size(), 1u);
    EXPECT_EQ(game.orphanTrails[0].get(), other);

    // Removed by the in-play layer, then once more: the second call changes nothing.
    other->removeMotionStreak();
    // By now the trail has neither a parent nor a list entry, and the call has to cope with both.
    other->removeMotionStreak();
    EXPECT_TRUE(game.orphanTrails.empty());
    EXPECT_EQ(trails->getChildrenCount(), 0u);
}

TEST_F(ObstacleRotorTrailTest, WithoutAGameAnOrphanIsOnlyDetached) {
    ASSERT_EQ(GameContext::current(), nullptr);
    // Detaching drops the scene's reference, so the test keeps its own to be able to read the
    // parent afterwards.
    engine::RefPtr<TarmivaMotionStreak> smoke(trail());
    scene_->addChild(smoke.get());
    smoke->sourceGone();
    smoke->updateWithoutSource(3.5f);
    EXPECT_EQ(smoke->getParent(), nullptr);
}

}  // namespace
