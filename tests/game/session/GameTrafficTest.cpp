// The traffic of a real game on the fixture level whose traffic file is the first shipped
// level's: the first arrival is announced by an incoming warning half a second in, and its
// aircraft enters two seconds later, at the warning's entry point and heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameTestSupport.h"
#include "overlays/IncomingWarning.h"
#include "pilot/PilotGeometry.h"
#include "pilot/PilotRoutes.h"
#include "pilot/TrafficPrediction.h"
#include "world/Airport.h"
#include "world/Runway.h"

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

// The built-in pilot counts an announced arrival as an aircraft that flies in straight along its
// marker's course once the marker's time is up: its predicted track is off the field until then
// and afterwards follows the aircraft the game really sends in; a route through that track is
// not clear, one away from it is.
TEST_F(GameTrafficTest, ThePilotPredictsAnAnnouncedArrivalWhereItWillFly) {
    ASSERT_TRUE(start(gametest::LEVEL_RUNWAYS));
    step(0.55f);
    ASSERT_EQ(warnings().size(), 1u);
    const IncomingWarning* warning = warnings()[0];
    const std::vector<TrafficPrediction::Arrival> arrivals =
        TrafficPrediction::announcedArrivals(game.get());
    ASSERT_EQ(arrivals.size(), 1u);
    const TrafficPrediction::Track& track = arrivals[0].track;
    ASSERT_EQ(static_cast<int>(track.size()), TrafficPrediction::TRACK_STEPS);
    EXPECT_GT(arrivals[0].reach, 0.0f);
    const int waiting =
        static_cast<int>(std::ceil(warning->getTimeLeft() / TrafficPrediction::TRACK_STEP - 1e-4f));
    for (int k = 0; k < waiting; ++k)
        EXPECT_GT((track[static_cast<size_t>(k)] - warning->getEntryPoint()).length(), 5000.0f)
            << k;
    EXPECT_LT((track[static_cast<size_t>(waiting)] - warning->getEntryPoint()).length(), 60.0f);

    // Four steps after it entered, the aircraft is where its track said.
    const std::size_t before = game->objects.size();
    step(static_cast<float>(waiting + 4) * TrafficPrediction::TRACK_STEP);
    ASSERT_EQ(game->objects.size(), before + 1);
    const engine::Vec2 at = game->objects.back()->getPosition();
    EXPECT_LT((at - track[static_cast<size_t>(waiting + 4)]).length(), 12.0f)
        << at.x << ", " << at.y;

    // Seen from an aircraft far away: a track that waits where the arrival passes is not clear.
    step(0.0f);
    Airplane* other = addAircraft("airliner-small", 60.0f, 60.0f);
    ASSERT_NE(other, nullptr);
    TrafficPrediction prediction;
    const std::vector<TrafficPrediction::Arrival> later =
        TrafficPrediction::announcedArrivals(game.get());
    EXPECT_TRUE(later.empty());  // the arrival is in the air now: an aircraft like any other
    const TrafficPrediction::Track away(TrafficPrediction::TRACK_STEPS, engine::Vec2(60.0f, 60.0f));
    EXPECT_GT(prediction.clearance(game.get(), other, away, TrafficPrediction::TRACK_STEPS), 0.0f);
    const TrafficPrediction::Track inTheWay(TrafficPrediction::TRACK_STEPS, at);
    EXPECT_LT(prediction.clearance(game.get(), other, inTheWay, TrafficPrediction::TRACK_STEPS),
              0.0f);
}

// An aircraft short of fuel may take a short approach: shorter than the full one from the same
// place, and still ending in the landing circle from inside the approach cone, at the
// touchdown point.
TEST_F(GameTrafficTest, AShortApproachIsShorterAndStillLands) {
    ASSERT_TRUE(start(gametest::LEVEL_PLAIN));
    step(0.0f);
    Airplane* plane = addAircraft("airliner-small", 0.0f, 0.0f);
    ASSERT_NE(plane, nullptr);
    Runway* runway = PilotRoutes::targetRunway(game.get(), plane);
    ASSERT_NE(runway, nullptr);
    ASSERT_FALSE(runway->isHelipad());
    // Beside the runway, level with its touchdown point, heading across the approach.
    const engine::Vec2 touchdown = runway->getAbsolutePosition();
    const engine::Vec2 axis(std::cos(runway->runwayAngle), std::sin(runway->runwayAngle));
    const engine::Vec2 side(-axis.y, axis.x);
    plane->setPosition(touchdown + axis * 60.0f + side * 140.0f);
    plane->direction = side * -1.0f;
    int compared = 0;
    for (int variant = 0; variant < PilotRoutes::SHORT_APPROACH_VARIANTS; ++variant) {
        SCOPED_TRACE(variant);
        const std::vector<engine::Vec2> full =
            PilotRoutes::routeFor(game.get(), plane, 0, true, variant);
        const std::vector<engine::Vec2> tight = PilotRoutes::routeFor(
            game.get(), plane, 0, true, PilotRoutes::APPROACH_VARIANTS + variant);
        if (full.empty() || tight.empty()) continue;
        ++compared;
        EXPECT_LT(PilotGeometry::lengthOf(tight), PilotGeometry::lengthOf(full));
        EXPECT_LT((tight.back() - touchdown).length(), 1.0f);
        // The stroke that crosses into the landing circle comes from inside the cone.
        for (size_t i = 1; i < tight.size(); ++i) {
            if ((tight[i] - touchdown).length() > runway->landingRadius) continue;
            const engine::Vec2 from = tight[i - 1] - tight[i];
            const double e = Geometrics::angleDiff(runway->runwayAngle, std::atan2(from.y, from.x));
            EXPECT_LT(std::fabs(e), Airport::LANDING_CONE);
            break;
        }
    }
    EXPECT_GE(compared, 3);  // most approach angles fit on this field
}
