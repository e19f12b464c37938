// The traffic of a real game on the fixture level whose traffic file is the first shipped
// level's: the first arrival is announced by an incoming warning half a second in, and its
// aircraft enters two seconds later, at the warning's entry point and heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameTestSupport.h"
#include "overlays/IncomingWarning.h"

namespace {

class GameTrafficTest : public gametest::GameTest {
protected:
    std::vector<IncomingWarning*> warnings() const {
        std::vector<IncomingWarning*> out;
        for (engine::Node* child : game->warningsNode->getChildren())
            if (auto* warning = dynamic_cast<IncomingWarning*>(child)) out.push_back(warning);
        return out;
    }
};

TEST_F(GameTrafficTest, FirstArrivalIsAnnouncedThenEnters) {
    ASSERT_TRUE(start(gametest::LEVEL_RUNWAYS));
    ASSERT_TRUE(game->controller);
    ASSERT_TRUE(game->warningsNode);
    const std::size_t before = game->objects.size();
    step(0.45f);
    EXPECT_TRUE(warnings().empty());
    step(0.1f);
    ASSERT_EQ(warnings().size(), 1u);
    IncomingWarning* warning = warnings()[0];
    engine::RefPtr<IncomingWarning> keep(warning);
    EXPECT_EQ(game->objects.size(), before);

    step(1.9f);
    EXPECT_EQ(game->objects.size(), before);
    step(0.1f);
    ASSERT_EQ(game->objects.size(), before + 1);
    GameObject* aircraft = game->objects.back().get();
    EXPECT_EQ(aircraft->modelId, warning->getPlaneId());
    EXPECT_EQ(aircraft->getRunwayId(), warning->getRunwayId());
    EXPECT_EQ(warning->getState(), 1);
    step(0.6f);
    EXPECT_FALSE(warning->getParent());
}

// A friendly aircraft is announced at the edge where its flight line enters, flies through the
// line's four points at its model's speed, cannot be picked up by a finger, and leaves the
// screen on the far side.
TEST_F(GameTrafficTest, FriendlyAircraftFliesItsLineAndCannotBeSteered) {
    ASSERT_TRUE(start(gametest::LEVEL_PLAIN));
    game->controller->incomingLines.clear();  // no other traffic
    game->controller->takeOffEnabled = false;
    GameController::AutoPlaneIncomingPoints line;
    line.edge = 2;  // left
    line.p1 = Geometrics::Point(0, 300);
    line.p2 = Geometrics::Point(300, 420);
    line.p3 = Geometrics::Point(600, 220);
    line.p4 = Geometrics::Point(900, 330);
    const Game::FriendlyRoute route = Game::placeFlightLine(line);
    ASSERT_EQ(route.points.size(), 4u);
    EXPECT_FLOAT_EQ(route.entry.x, GameObject::getSafeAreaInset().width);
    EXPECT_FLOAT_EQ(route.entry.y, route.points[0].y);

    ASSERT_TRUE(game->addFriendlyIncomingPlane({"prop-light", 1}, line));
    std::vector<IncomingWarning*> announced = warnings();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]->getPlayer(), FRIENDLY);
    EXPECT_EQ(announced[0]->getEntryPoint(), route.entry);
    EXPECT_FALSE(game->addFriendlyIncomingPlane({"no-such-model", 1}, line));

    step(Game::INCOMING_WARNING_TIME + 0.1f);
    ASSERT_EQ(game->objects.size(), 1u);
    engine::RefPtr<Airplane> friendly(static_cast<Airplane*>(game->objects[0].get()));
    EXPECT_EQ(friendly->player, FRIENDLY);
    EXPECT_EQ(friendly->getRunwayId(), -1);
    EXPECT_TRUE(game->selectablePlanes.empty());
    EXPECT_FLOAT_EQ(friendly->speed, AppData::getInstance()->getPlaneData("prop-light").speed *
                                         friendly->objectScale);

    std::vector<float> nearest(route.points.size(), 1e9f);
    bool touched = false;
    for (int frame = 0; frame < 60 * 120 && friendly->status != REMOVED; ++frame) {
        for (std::size_t i = 0; i < route.points.size(); ++i)
            nearest[i] = std::min(nearest[i], (friendly->getPosition() - route.points[i]).length());
        if (!touched && friendly->getPositionX() > route.points[1].x) {
            // A finger on the aircraft draws nothing: it keeps to its line.
            const engine::Vec2 at = friendly->getPosition();
            touchBegan(0, at);
            touchMoved(0, at + engine::Vec2(0.0f, -120.0f));
            touchEnded(0, at + engine::Vec2(0.0f, -120.0f));
            touched = true;
            EXPECT_EQ(PathControl::Path::size(), 0);
        }
        step(0.0f);
    }
    EXPECT_TRUE(touched);
    for (std::size_t i = 0; i < route.points.size(); ++i)
        EXPECT_LE(nearest[i], friendly->sizeRadius + 2.0f) << "point " << i;
    EXPECT_EQ(friendly->status, REMOVED);
    EXPECT_TRUE(friendly->hasLeftScreen);
    EXPECT_GT(friendly->getPositionX(), route.points[3].x);
    step(0.0f);
    EXPECT_TRUE(game->objects.empty());
}

// Friendly traffic collides with the player's aircraft like any other aircraft (a crash that
// costs the life), and never with other friendly traffic.
TEST_F(GameTrafficTest, FriendlyAircraftCollideWithThePlayersOnly) {
    struct Case {
        Player other;
        bool crash;
    };
    for (const Case c : {Case{USER, true}, Case{FRIENDLY, false}}) {
        SCOPED_TRACE(c.other);
        ASSERT_TRUE(start(gametest::LEVEL_PLAIN));
        game->controller->incomingLines.clear();  // no other traffic
        game->controller->takeOffEnabled = false;
        step(0.1f);  // past the grace of the first frame
        Airplane* friendly = addAircraft("airliner-medium", 300, 500, 0.0f, -1, FRIENDLY);
        Airplane* other = addAircraft("airliner-medium", 310, 500, 3.14159f, 1, c.other);
        ASSERT_TRUE(friendly && other);
        step(0.0f);
        EXPECT_EQ(Game::gameStatus == GAME_ENDED, c.crash);
        EXPECT_EQ(friendly->status != FLYING, c.crash);
        EXPECT_EQ(other->status != FLYING, c.crash);
        game->removeFromParent();
        game = nullptr;
        step(0.0f);
    }
}

}  // namespace
