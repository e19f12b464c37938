// The in-play layer's frame: collisions with the grace time and the one life, traffic that
// flies by itself, clean-up of aircraft that left, and proximity warnings.
#include "GameTestSupport.h"
#include "data/GameStatistics.h"
#include "overlays/CrashExplosion.h"

namespace gametest {
namespace {

class GameFrame : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_NE(start(LEVEL_PLAIN), nullptr);
        ASSERT_EQ(Game::gameStatus, GAME_PLAYING);
    }

    // Two aircraft on one spot far from the airport, heading apart.
    std::pair<Airplane*, Airplane*> overlapping(Player first = USER, Player second = USER) {
        Airplane* a = addAircraft("airliner-medium", 200.0f, 500.0f, 0.0f, 1, first);
        Airplane* b = addAircraft("airliner-medium", 205.0f, 500.0f, 3.1415927f, 1, second);
        return {a, b};
    }
};

TEST_F(GameFrame, ACollisionInTheFirstFrameCrashesBothAircraftButCostsNoLife) {
    auto [a, b] = overlapping();
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(game->graceTime, 0.0f);
    game->update(FRAME);
    EXPECT_EQ(game->lives, 1);
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    EXPECT_NE(a->status, FLYING);
    EXPECT_NE(b->status, FLYING);
    EXPECT_LT(game->graceTime, 0.0f);
}

TEST_F(GameFrame, TheLastLifeEndsTheGameMidFrameAndTheAircraftStopWhereTheyAre) {
    game->update(FRAME);  // the grace frame passes with an empty field
    ASSERT_LT(game->graceTime, 0.0f);
    auto [a, b] = overlapping();
    ASSERT_TRUE(a && b);
    const engine::Vec2 before = a->getPosition();
    const double clock = game->gameTime;
    game->update(FRAME);
    EXPECT_EQ(game->lives, 0);
    EXPECT_EQ(Game::gameStatus, GAME_ENDED);
    // The update stopped after the collisions: nothing moved and the clock stood still.
    EXPECT_EQ(a->getPosition(), before);
    EXPECT_DOUBLE_EQ(game->gameTime, clock);
    // Later frames do nothing at all.
    game->update(FRAME);
    EXPECT_EQ(a->getPosition(), before);
}

TEST_F(GameFrame, TrafficFlyingByItselfNeverCollidesWithOtherSuchTrafficButDoesWithThePlayers) {
    game->update(FRAME);
    struct Case {
        Player first, second;
        bool crashes;
    } cases[] = {{FRIENDLY, ENEMY, false}, {FRIENDLY, FRIENDLY, false}, {FRIENDLY, USER, true}};
    for (const Case& c : cases) {
        game->startGame();
        game->update(FRAME);
        auto [a, b] = overlapping(c.first, c.second);
        ASSERT_TRUE(a && b);
        game->update(FRAME);
        EXPECT_EQ(Game::gameStatus == GAME_ENDED, c.crashes) << c.first << " " << c.second;
        EXPECT_EQ(game->lives == 0, c.crashes) << c.first << " " << c.second;
    }
}

TEST_F(GameFrame, AnAircraftThatLeftIsDroppedWithItsPathsAndOnlyTrafficIsReportedGone) {
    Airplane* user = addAircraft("airliner-medium", 300.0f, 300.0f);
    Airplane* friendly = addAircraft("airliner-small", 600.0f, 300.0f, 0.0f, 1, FRIENDLY);
    ASSERT_TRUE(user && friendly);
    PathControl::Path::create(0, user->objectId, {}, 10.0f, 10.0f, game->pathLimits);
    user->leaveScreen();
    friendly->leaveScreen();
    game->update(FRAME);
    EXPECT_TRUE(game->objects.empty());
    EXPECT_TRUE(game->selectablePlanes.empty());
    EXPECT_EQ(PathControl::Path::size(), 0);
    EXPECT_EQ(user->getParent(), nullptr);
    EXPECT_EQ(friendly->getParent(), nullptr);
}

TEST_F(GameFrame, AProximityWarningComesWithAPartnerAndGoesInTheFrameThePartnerIsGone) {
    Airplane* a = addAircraft("airliner-medium", 300.0f, 300.0f);
    Airplane* b = addAircraft("airliner-medium", 900.0f, 600.0f);
    ASSERT_TRUE(a && b);
    ASSERT_GT(a->warningRadius, 0.0f);
    // Closer than the two radii together, farther than one.
    b->setPosition(300.0f + a->warningRadius * 1.5f, 300.0f);
    game->checkProximityWarnings();
    EXPECT_TRUE(a->hasWarning);
    EXPECT_TRUE(b->hasWarning);
    b->setPosition(900.0f, 600.0f);
    game->checkProximityWarnings();
    EXPECT_FALSE(a->hasWarning);
    EXPECT_FALSE(b->hasWarning);
}

// A collision sets off one explosion where the two aircraft touch, with a marker on the spot.
// The explosion runs on game time (twice as fast under fast-forward), stands still while the
// game is paused, and removes itself when it is over; the marker stays until a new game.
TEST_F(GameFrame, ACrashExplodesAtTheCollisionPointAndTheExplosionEndsByItself) {
    for (const double speed : {1.0, 2.0}) {
        SCOPED_TRACE(speed);
        game->startGame();
        game->controller->incomingLines.clear();  // no other traffic
        game->controller->takeOffEnabled = false;
        auto [a, b] = overlapping();
        ASSERT_TRUE(a && b);
        const engine::Vec2 middle = (a->getPosition() + b->getPosition()) * 0.5f;
        game->update(FRAME);  // the grace frame: both crash, no life is lost
        ASSERT_EQ(Game::gameStatus, 1);
        std::vector<CrashExplosion*> explosions;
        std::vector<engine::Node*> markers;
        for (engine::Node* child : game->crashEffectsNode->getChildren()) {
            if (auto* e = dynamic_cast<CrashExplosion*>(child))
                explosions.push_back(e);
            else
                markers.push_back(child);
        }
        ASSERT_EQ(explosions.size(), 1u);
        ASSERT_EQ(markers.size(), 1u);
        engine::RefPtr<CrashExplosion> explosion(explosions[0]);
        EXPECT_EQ(explosion->getPosition(), middle);
        EXPECT_EQ(markers[0]->getPosition(), middle);

        Game::GAME_SPEED_FAKTOR = speed;
        step(0.25f);
        const float early = explosion->getElapsed();
        EXPECT_NEAR(early, 0.25f * speed, 0.05f);
        game->pauseGame();
        step(1.0f);
        EXPECT_FLOAT_EQ(explosion->getElapsed(), early);  // paused: it stands still
        EXPECT_TRUE(explosion->getParent());
        game->resumeGame();
        const float left = (explosion->getDuration() - early) / static_cast<float>(speed);
        step(left - 0.1f);
        EXPECT_TRUE(explosion->getParent());
        step(0.2f);
        EXPECT_FALSE(explosion->getParent());                      // over: it took itself away
        EXPECT_EQ(game->getPosition(), engine::Vec2(0.0f, 0.0f));  // the shake is over too
        EXPECT_EQ(markers[0]->getParent(), game->crashEffectsNode);
    }
    game->startGame();
    EXPECT_EQ(game->crashEffectsNode->getChildrenCount(), 0u);  // a new game, a clean field
}

}  // namespace
}  // namespace gametest
