// Aircraft crashes in a running game: the lives they cost through the in-play layer's
// collision test and on hitting the ground, and the blink of the crash that takes the last one.
#include "../session/GameTestSupport.h"
#include "world/LabelIndicator.h"
#include "world/Obstacle.h"
#include "world/Runway.h"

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
    // Adds a harmful cloud (not explosive) of `radius` in the middle of the field; its centre.
    engine::Vec2 addCloud(float radius) {
        engine::ValueMap circle;
        circle["x"] = engine::Value(0);
        circle["y"] = engine::Value(0);
        circle["r"] = engine::Value(radius);
        engine::ValueMap cloud;
        cloud["type"] = engine::Value("OBSTACLE");
        cloud["explosive-collision"] = engine::Value(false);
        cloud["collisions"] = engine::Value(engine::ValueVector{engine::Value(circle)});
        game->addGameObj(cloud);
        return game->obstacles.empty() ? engine::Vec2() : game->obstacles.back()->getPosition();
    }
    // Game frames until `aircraft` is marked removed (at most `limit` seconds).
    void untilRemoved(Airplane* aircraft, float limit = 10.0f) {
        for (float t = 0.0f;
             t < limit && aircraft->status != REMOVED && Game::gameStatus == GAME_PLAYING;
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
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
}

TEST_F(AirplaneInGame, FuelRunsOutTheAircraftFallsAndTheGroundCostsALife) {
    struct Case {
        const char* name;
        Player player;
        int lives;
        int livesAfter;
        GameStatus statusAfter;
        bool blinks;
    };
    const Case cases[] = {
        {"lives left: explodes", USER, 2, 1, GAME_PLAYING, false},
        {"last life: ends the game and blinks", USER, 1, 0, GAME_ENDED, true},
        {"enemy: costs nothing", ENEMY, 1, 1, GAME_PLAYING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::gameStatus = GAME_PLAYING;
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
    const engine::Vec2 centre = addCloud(150.0f);
    ASSERT_FALSE(game->obstacles.empty());
    ASSERT_NE(game->getRunwayWithId(1), nullptr);

    // airliner-medium: 1 engine needed, one lost per 2 s of contact.
    engine::RefPtr<Airplane> a = addAircraft("airliner-medium", centre.x - 120.0f, centre.y, 0.0f);
    ASSERT_TRUE(a);
    const float cruise = a->speed;
    float t = 0.0f;
    std::vector<float> losses;
    while (t < 6.0f && Game::gameStatus == GAME_PLAYING) {
        const int before = a->damagedEngines;
        game->update(FRAME);
        t += FRAME;
        if (a->damagedEngines != before) losses.push_back(t);
    }
    EXPECT_EQ(game->lives, 1);
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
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

TEST_F(AirplaneInGame, AFailedEngineKeepsTheWarningMarkerUpUntilTheAircraftLandsOrCrashes) {
    const engine::Vec2 centre = addCloud(60.0f);
    ASSERT_FALSE(game->obstacles.empty());
    Runway* runway = game->getRunwayWithId(1);
    ASSERT_NE(runway, nullptr);
    for (bool lands : {true, false}) {
        SCOPED_TRACE(lands ? "lands" : "crashes");
        engine::RefPtr<Airplane> a = addAircraft("airliner-medium", centre.x, centre.y, 0.0f);
        ASSERT_TRUE(a);
        // Held in the cloud until its first engine fails (2 s of contact).
        for (float t = 0.0f; t < 3.0f && a->damagedEngines == 0; t += FRAME) {
            a->setPosition(centre);
            game->update(FRAME);
        }
        ASSERT_EQ(a->damagedEngines, 1);
        auto markerShown = [&] {
            return a->hasWarning && a->getWarningSprite() &&
                   a->getWarningSprite()->getParent() == game->collisionWarningsNode;
        };
        EXPECT_TRUE(markerShown());
        // Out of the cloud, alone on the field: the marker stays, frame after frame.
        a->setPosition(centre + engine::Vec2(0.0f, 200.0f));
        for (int frame = 0; frame < 30; ++frame) {
            game->update(FRAME);
            ASSERT_TRUE(markerShown()) << frame;
        }
        // A proximity partner comes and goes: still there.
        engine::RefPtr<Airplane> b = addAircraft("airliner-medium", 900.0f, 600.0f);
        ASSERT_TRUE(b);
        b->setPosition(a->getPosition() + engine::Vec2(a->warningRadius * 1.5f, 0.0f));
        game->checkProximityWarnings();
        b->setPosition(900.0f, 600.0f);
        game->checkProximityWarnings();
        EXPECT_TRUE(markerShown());
        b->status = REMOVED;
        if (lands) {
            a->addLandingSequence(runway);
            a->land();
        } else {
            a->fallDown(0.0f);
        }
        EXPECT_FALSE(a->hasWarning);
        EXPECT_EQ(a->getWarningSprite(), nullptr);
        game->update(FRAME);
        a->status = REMOVED;
        game->update(FRAME);
    }
}

}  // namespace
}  // namespace gametest
