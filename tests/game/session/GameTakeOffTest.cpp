// Departures placed by the in-play layer on the fixture level with two airports whose runways
// share id 1: a free open runway is chosen at random, the aircraft waits on it, the runway is
// closed unless the plane leaves it open, and a runway takes no second departure while its
// aircraft waits.
#include <gtest/gtest.h>

#include <set>

#include "GameTestSupport.h"
#include "engine/core/Random.h"
#include "util/Geometrics.h"
#include "world/Airport.h"
#include "world/Runway.h"

namespace {

class GameTakeOffTest : public gametest::GameTest {
protected:
    static GameController::TakeOffPlane plane(bool lockRunway, int runwayId = 1) {
        GameController::TakeOffPlane p;
        p.planeId = "airliner-small";
        p.runwayId = runwayId;
        p.destinationRunwayId = 2;
        p.lockRunway = lockRunway;
        p.probability = 1.0f;
        p.maxTaxiTime = 10.0f;
        return p;
    }
    std::vector<Runway*> runwaysWithId(int id) const {
        std::vector<Runway*> out;
        for (Airport* airport : game->airports)
            for (const auto& runway : airport->getRunways())
                if (runway->runwayId == id) out.push_back(runway.get());
        return out;
    }
};

TEST_F(GameTakeOffTest, DeparturesFillTheFreeRunwaysOfTheirId) {
    ASSERT_TRUE(start(gametest::LEVEL_RUNWAYS));
    step(1.5f);
    const std::vector<Runway*> runways = runwaysWithId(1);
    ASSERT_EQ(runways.size(), 2u);
    const std::size_t before = game->objects.size();

    GameController::TakeOffPlane locked = plane(true);
    ASSERT_TRUE(game->requestTakeOffPlane(locked));
    ASSERT_EQ(game->objects.size(), before + 1);
    Airplane* first = dynamic_cast<Airplane*>(game->objects.back().get());
    ASSERT_TRUE(first);
    EXPECT_EQ(game->selectablePlanes.back().get(), first);
    EXPECT_EQ(first->getParent(), game->groundPlanesNode);
    EXPECT_EQ(first->getRunwayId(), 2);  // it lands on its destination afterwards
    int taxiing = 0;
    for (Runway* runway : runways) {
        if (!runway->hasTaxiPlane()) continue;
        ++taxiing;
        EXPECT_FALSE(runway->isOpen());
        EXPECT_NEAR(first->heading, Geometrics::angleDiff(Geometrics::PI, runway->runwayAngle),
                    1e-5);
    }
    EXPECT_EQ(taxiing, 1);

    // The second goes to the other runway; a third finds none free.
    ASSERT_TRUE(game->requestTakeOffPlane(locked));
    for (Runway* runway : runways) EXPECT_TRUE(runway->hasTaxiPlane());
    EXPECT_FALSE(game->requestTakeOffPlane(locked));
    EXPECT_EQ(game->objects.size(), before + 2);

    // No runway with the plane's id: nothing placed.
    GameController::TakeOffPlane elsewhere = plane(true, 4);
    EXPECT_FALSE(game->requestTakeOffPlane(elsewhere));
}

// "lockRunway" false: the runway stays open for landings while the aircraft waits, but takes no
// second departure.
TEST_F(GameTakeOffTest, UnlockedRunwayStaysOpenButTakesOneDeparture) {
    ASSERT_TRUE(start(gametest::LEVEL_RUNWAYS));
    step(1.5f);
    const std::vector<Runway*> runways = runwaysWithId(1);
    GameController::TakeOffPlane open = plane(false);
    ASSERT_TRUE(game->requestTakeOffPlane(open));
    ASSERT_TRUE(game->requestTakeOffPlane(open));
    for (Runway* runway : runways) {
        EXPECT_TRUE(runway->isOpen());
        EXPECT_TRUE(runway->hasTaxiPlane());
    }
    EXPECT_FALSE(game->requestTakeOffPlane(open));
    EXPECT_EQ(game->getRunwayWithId(1), runways.front());  // still found for landings
}

TEST_F(GameTakeOffTest, RunwayIsChosenAtRandom) {
    std::set<std::size_t> chosen;  // index of the airport whose runway got the departure
    for (std::uint32_t seed = 1; seed <= 12 && chosen.size() < 2; ++seed) {
        if (game) {
            game->removeFromParent();
            game = nullptr;
        }
        ASSERT_TRUE(start(gametest::LEVEL_RUNWAYS));
        step(0.0f);
        engine::seedRandom(seed);
        GameController::TakeOffPlane locked = plane(true);
        ASSERT_TRUE(game->requestTakeOffPlane(locked));
        for (std::size_t i = 0; i < game->airports.size(); ++i)
            for (const auto& runway : game->airports[i]->getRunways())
                if (runway->hasTaxiPlane()) chosen.insert(i);
    }
    EXPECT_EQ(chosen.size(), 2u);
}

}  // namespace
