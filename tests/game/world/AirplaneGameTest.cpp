// Aircraft crashes in a running game: the lives they cost through the in-play layer's
// collision test and on hitting the ground, and the blink of the crash that takes the last one.
#include "../session/GameTestSupport.h"
#include "overlays/LabelIndicator.h"
#include "world/Obstacle.h"

namespace gametest {
namespace {

class AirplaneInGame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_NE(start(LEVEL_PLAIN), nullptr);
        game->update(FRAME);  // the grace frame passes with an empty field
        ASSERT_LT(game->graceTime, 0.0f);
    }
    // Game frames until `aircraft` is marked removed (at most `limit` seconds).
    void untilRemoved(Airplane* aircraft, float limit = 10.0f) {
        for (float t = 0.0f; t < limit && aircraft->status != REMOVED && Game::gameStatus == 1;
             t += FRAME)
            game->update(FRAME);
    }
};

TEST_F(AirplaneInGame, TwoUserAircraftCollidingCostOneLifeAndBothFall) {
    game->lives = 3;
    engine::RefPtr<Airplane> a = addAircraft("airliner-medium", 200.0f, 500.0f, 0.0f);
    engine::RefPtr<Airplane> b = addAircraft("airliner-small", 205.0f, 500.0f, 3.1415927f);
    ASSERT_TRUE(a && b);
    game->update(FRAME);
    EXPECT_EQ(game->lives, 2);
    EXPECT_EQ(a->status, FALLING);
    EXPECT_EQ(b->status, FALLING);
    EXPECT_EQ(a->getParent(), game->groundPlanesNode);
    // Both hit the ground without costing another life.
    untilRemoved(a.get());
    untilRemoved(b.get());
    EXPECT_EQ(a->status, REMOVED);
    EXPECT_EQ(b->status, REMOVED);
    EXPECT_EQ(game->lives, 2);
    EXPECT_EQ(Game::gameStatus, 1);
}

TEST_F(AirplaneInGame, FuelRunsOutTheAircraftFallsAndTheGroundCostsALife) {
    struct Case {
        const char* name;
        Player player;
        int lives;
        int livesAfter;
        int statusAfter;
        bool blinks;
    };
    const Case cases[] = {
        {"lives left: explodes", USER, 2, 1, 1, false},
        {"last life: ends the game and blinks", USER, 1, 0, 3, true},
        {"enemy: costs nothing", ENEMY, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::gameStatus = 1;
        game->lives = c.lives;
        engine::RefPtr<Airplane> a =
            addAircraft("airliner-small", 200.0f, 400.0f, 0.0f, 1, c.player);
        ASSERT_TRUE(a);
        a->setExtras(GameController::IncomingExtras{true, 2});
        for (float t = 0.0f; t < 10.0f && a->status != FALLING; t += FRAME) game->update(FRAME);
        ASSERT_EQ(a->status, FALLING);
        untilRemoved(a.get());
        EXPECT_EQ(a->status, REMOVED);
        EXPECT_EQ(game->lives, c.livesAfter);
        EXPECT_EQ(Game::gameStatus, c.statusAfter);
        EXPECT_EQ(a->getNumberOfRunningActions() > 0, c.blinks);
        game->update(FRAME);  // clean-up drops it
    }
}

TEST_F(AirplaneInGame, FlyingThroughAHarmfulCloudCostsEnginesNotALifeAndStartsAnEmergency) {
    // A wide harmful cloud (not explosive) in the middle of the field.
    engine::ValueVector circles;
    engine::ValueMap circle;
    circle["x"] = engine::Value(0);
    circle["y"] = engine::Value(0);
    circle["r"] = engine::Value(150);
    circles.emplace_back(circle);
    engine::ValueMap cloud;
    cloud["type"] = engine::Value("OBSTACLE");
    cloud["explosive-collision"] = engine::Value(false);
    cloud["collisions"] = engine::Value(circles);
    game->addGameObj(cloud);
    ASSERT_FALSE(game->obstacles.empty());
    const engine::Vec2 centre = game->obstacles.back()->getPosition();
    ASSERT_NE(game->getRunwayWithId(1), nullptr);

    // airliner-medium: 1 engine needed, one lost per 2 s of contact.
    engine::RefPtr<Airplane> a = addAircraft("airliner-medium", centre.x - 120.0f, centre.y, 0.0f);
    ASSERT_TRUE(a);
    const float cruise = a->speed;
    float t = 0.0f;
    std::vector<float> losses;
    while (t < 6.0f && Game::gameStatus == 1) {
        const int before = a->damagedEngines;
        game->update(FRAME);
        t += FRAME;
        if (a->damagedEngines != before) losses.push_back(t);
    }
    EXPECT_EQ(game->lives, 1);
    EXPECT_EQ(Game::gameStatus, 1);
    EXPECT_EQ(a->status, FLYING);
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_NEAR(losses[0], 2.0f, 3 * FRAME);
    EXPECT_NEAR(losses[1], 4.0f, 3 * FRAME);
    EXPECT_NEAR(a->speed, cruise * 0.81f, 1e-3f);
    EXPECT_EQ(game->damageTrailsNode->getChildrenCount(), 2u);
    // The emergency countdown runs, its labels marked with the emergency glyph.
    EXPECT_TRUE(a->extras.lowOnFuel);
    bool emergencyLabel = false;
    for (engine::Node* node : game->labelsNode->getChildren())
        if (auto* label = dynamic_cast<LabelIndicator*>(node))
            emergencyLabel = emergencyLabel || label->getData().text.find(
                                                   Airplane::EMERGENCY_GLYPH) != std::string::npos;
    EXPECT_TRUE(emergencyLabel);
}

}  // namespace
}  // namespace gametest
