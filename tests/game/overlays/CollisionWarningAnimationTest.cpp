// Collision-warning rings around a real aircraft of the shipped catalogue, in a running game
// stand-in: where and how a ring bursts, once on classic devices, again and again on HD
// devices while the warning lasts, and only one ring for two warnings in a row.
#include <gtest/gtest.h>

#include <vector>

#include "../menus/UiTestSupport.h"
#include "data/AppData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "overlays/CollisionWarningAnimation.h"
#include "world/Airplane.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"

using engine::Vec2;

namespace {

// The running game as the ring sees it: the container of the rings and the aircraft by id.
class TestGame : public GameContext {
public:
    GameObject* findObjectWithId(std::int64_t objectId) override {
        for (Airplane* aircraft : aircrafts)
            if (aircraft->objectId == objectId) return aircraft;
        return nullptr;
    }
    void addCollisionWarningAnimation(Airplane* aircraft) override {
        rings.push_back(CollisionWarningAnimation::createCollisionWarningAnimation(aircraft));
    }
    std::vector<Airplane*> aircrafts;  // kept alive by the test
    std::vector<CollisionWarningAnimation*> rings;
};

class CollisionWarningAnimationTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "sprites-aldane.plist"));
        AppData::getInstance()->loadData();
        AppData::getInstance()->hdFlag = false;
        GameGlobals::resetGlobals();
        GameGlobals::gameStatus = GAME_PLAYING;
    }
    void TearDown() override {
        AppData::getInstance()->hdFlag = false;
        AppData::getInstance()->hdScale = 1.0f;
        GameGlobals::resetGlobals();
        uitest::UiTest::TearDown();
    }
    // An aircraft at (300, 200) known to `game`.
    engine::RefPtr<Airplane> aircraftIn(TestGame& game) {
        GameObject::IncomingObjectData data;
        data.x = 300.0f;
        data.y = 200.0f;
        data.planeId = "airliner-small";
        data.runwayId = 1;
        engine::RefPtr<Airplane> aircraft(Airplane::createPlane(data));
        EXPECT_TRUE(aircraft);
        if (aircraft) {
            aircraft->setPosition(300.0f, 200.0f);
            game.aircrafts.push_back(aircraft.get());
        }
        return aircraft;
    }
    // A ring container in the scene for `game`.
    engine::Node* ringsNode(TestGame& game) {
        engine::Node* node = engine::Node::create();
        scene_->addChild(node);
        game.collisionWarningsNode = node;
        return node;
    }
};

TEST_F(CollisionWarningAnimationTest, BurstsOnceOnClassicDevices) {
    TestGame game;
    engine::Node* node = ringsNode(game);
    AppData::getInstance()->hdScale = 0.5f;
    engine::RefPtr<Airplane> aircraft = aircraftIn(game);
    ASSERT_TRUE(aircraft);
    aircraft->isCollidable = true;
    aircraft->hasWarning = true;
    engine::RefPtr<CollisionWarningAnimation> ring(
        CollisionWarningAnimation::createCollisionWarningAnimation(aircraft.get()));
    ASSERT_TRUE(ring);
    EXPECT_FALSE(ring->getRepeat());
    EXPECT_FLOAT_EQ(ring->getRingScale(), 0.5f);  // the store's HD scale on a level that is not HD
    EXPECT_EQ(ring->getParent(), node);
    EXPECT_EQ(ring->getColor(), CollisionWarningAnimation::RING_COLOR);
    EXPECT_EQ(ring->getPosition(), Vec2(300.0f, 200.0f));
    EXPECT_FLOAT_EQ(ring->getScale(), 0.25f);
    EXPECT_EQ(ring->getOpacity(), 255);

    run(0.55f);
    EXPECT_NEAR(ring->getScale(), 2.0f, 0.05f);
    EXPECT_LT(ring->getOpacity(), 10);
    run(0.45f);
    EXPECT_EQ(ring->getParent(), node);  // still in its pause
    run(0.1f);
    EXPECT_FALSE(ring->getParent());
}

TEST_F(CollisionWarningAnimationTest, RepeatsOnHdDevicesWhileTheWarningLasts) {
    TestGame game;
    engine::Node* node = ringsNode(game);
    AppData::getInstance()->hdFlag = true;
    game.isHdLevel = true;
    engine::RefPtr<Airplane> aircraft = aircraftIn(game);
    ASSERT_TRUE(aircraft);
    aircraft->isCollidable = true;
    aircraft->hasWarning = true;
    engine::RefPtr<CollisionWarningAnimation> ring(
        CollisionWarningAnimation::createCollisionWarningAnimation(aircraft.get()));
    EXPECT_TRUE(ring->getRepeat());
    EXPECT_FLOAT_EQ(ring->getRingScale(), 1.0f);

    // Three bursts while the aircraft moves: each starts again at its position.
    for (int burst = 0; burst < 3; ++burst) {
        aircraft->setPosition(300.0f + 10.0f * burst, 200.0f);
        run(1.07f);
        EXPECT_EQ(ring->getParent(), node) << burst;
        EXPECT_EQ(ring->getPosition(), Vec2(300.0f + 10.0f * burst, 200.0f)) << burst;
        EXPECT_GT(ring->getOpacity(), 200) << burst;
    }
    // The warning is over: the running burst is the last.
    aircraft->hasWarning = false;
    run(1.1f);
    EXPECT_FALSE(ring->getParent());

    // An aircraft that is gone ends its ring too.
    engine::RefPtr<CollisionWarningAnimation> orphan(
        CollisionWarningAnimation::createCollisionWarningAnimation(aircraft.get()));
    aircraft->hasWarning = true;
    game.aircrafts.clear();
    run(1.1f);
    EXPECT_FALSE(orphan->getParent());
}

TEST_F(CollisionWarningAnimationTest, TwoWarningsInARowStartOneRing) {
    TestGame game;
    engine::Node* node = ringsNode(game);
    engine::RefPtr<Airplane> aircraft = aircraftIn(game);
    ASSERT_TRUE(aircraft);
    aircraft->isCollidable = true;
    EXPECT_TRUE(aircraft->addWarning());
    step();
    EXPECT_FALSE(aircraft->addWarning());
    ASSERT_EQ(game.rings.size(), 1u);
    int rings = 0;
    for (engine::Node* child : node->getChildren())
        if (dynamic_cast<CollisionWarningAnimation*>(child)) ++rings;
    EXPECT_EQ(rings, 1);
}

TEST_F(CollisionWarningAnimationTest, StaysOutOfTheSceneWithoutAGame) {
    CollisionWarningAnimation* ring =
        CollisionWarningAnimation::createCollisionWarningAnimation(nullptr);
    ASSERT_TRUE(ring);
    EXPECT_FALSE(ring->getParent());
    EXPECT_FLOAT_EQ(ring->getRingScale(), 1.0f);
}

}  // namespace
