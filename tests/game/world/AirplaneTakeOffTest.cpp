// Take-off: the waiting count-down, the roll and lift-off, the climb back to cruise, and the
// filter on a path drawn from a waiting aircraft.
#include <gtest/gtest.h>

#include <cmath>

#include "AirplaneTestSupport.h"
#include "world/TakeOffMessage.h"

using aircrafttest::kFrame;

namespace {

class AirplaneTakeOffTest : public aircrafttest::AirplaneTest {
protected:
    // A runway with id 4 whose axis points west (180 degrees): departures roll east.
    void SetUp() override {
        AirplaneTest::SetUp();
        strip = runway(4, "runway", 400, 300, 180);
        ASSERT_NE(strip, nullptr);
        strip->takeOffDistance = 200.0f;
    }
    Airplane* departure(float waiting) {
        Airplane* a = plane("airliner-small", 0, 0, 0, 1);
        TrafficRecords::TakeOffPlane plan;
        plan.planeId = "airliner-small";
        plan.maxTaxiTime = waiting;
        a->setTakeOffData(strip, plan);
        strip->setTaxiPlane(true);
        strip->closeRunway(Runway::TAXIING);
        return a;
    }
    Runway* strip = nullptr;
};

TEST_F(AirplaneTakeOffTest, WaitsCountingDownThenRollsLiftsOffAndClimbs) {
    Airplane* a = departure(3.4f);
    EXPECT_FALSE(a->airborne);
    EXPECT_EQ(a->altitudePhase, Airplane::PARKED);
    EXPECT_FALSE(a->isCollidable);
    EXPECT_FALSE(a->showsWarnings);
    EXPECT_FALSE(a->warnsOthers);
    EXPECT_FLOAT_EQ(a->speed, 0.0f);
    EXPECT_EQ(a->getPosition(), engine::Vec2(400, 300));
    EXPECT_NEAR(a->takeOffDirection.x, 1.0f, 1e-6f);
    EXPECT_NEAR(a->takeOffDirection.y, 0.0f, 1e-6f);
    // On the ground at once.
    EXPECT_FLOAT_EQ(a->getBodyScale(), Airplane::LAND_SCALE);
    EXPECT_FLOAT_EQ(a->getShadow()->getScale(), 0.85f * Airplane::LAND_SCALE);
    EXPECT_EQ(a->getShadow()->getPosition(), engine::Vec2(0, -5));

    // The bubble: placed truncated, then rounded up while counting down.
    TakeOffMessage* message = a->getTakeOffMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getParent(), a);
    EXPECT_EQ(message->getShownTime(), 3);
    EXPECT_NEAR(message->getPositionX(), 0.8f * a->touchRadius * std::cos(0.5235988f), 1e-3f);
    EXPECT_NEAR(message->getPositionY(), 0.8f * a->touchRadius * std::sin(0.5235988f), 1e-3f);
    std::vector<int> shown;
    int frames = 0;
    while (a->altitudePhase == Airplane::PARKED && frames < 1000) {
        a->update(kFrame);
        ++frames;
        if (shown.empty() || shown.back() != message->getShownTime())
            shown.push_back(message->getShownTime());
    }
    // The last frame may show 0 as the timer crosses it.
    if (shown.size() == 5 && shown.back() == 0) shown.pop_back();
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_NEAR(frames * kFrame, 3.4f, 1.5f * kFrame);

    // Rolling: the bubble is gone, the aircraft runs at cruise speed along the runway.
    EXPECT_EQ(a->altitudePhase, Airplane::ROLLING);
    EXPECT_TRUE(a->takeOffStarted);
    EXPECT_EQ(a->getTakeOffMessage(), nullptr);
    EXPECT_FLOAT_EQ(a->speed, a->cruiseSpeed);
    EXPECT_FALSE(a->airborne);
    // It lifts off 50 points short of the take-off distance (tested before the frame's motion).
    flyUntil(a, [&] { return a->airborne; });
    EXPECT_NEAR(a->getPositionX() - 400.0f, 150.0f, 2 * a->speed * kFrame);
    EXPECT_NEAR(a->getPositionY(), 300.0f, 1e-3f);
    EXPECT_EQ(a->altitudePhase, Airplane::CLIMBING);
    EXPECT_EQ(a->getParent(), game->takeOffPlanesNode);
    EXPECT_TRUE(a->warnsOthers);
    EXPECT_FALSE(a->isCollidable);
    EXPECT_TRUE(strip->isOpen());
    EXPECT_FALSE(strip->hasTaxiPlane());
    EXPECT_EQ(a->takeOffRunway, nullptr);

    // The climb ends once the body has grown past 0.9.
    flyUntil(a, [&] { return a->altitudePhase == Airplane::CRUISING; });
    EXPECT_GT(a->getBodyScale(), 0.9f);
    EXPECT_EQ(a->getParent(), game->cruisingPlanesNode);
    EXPECT_TRUE(a->isCollidable);
    EXPECT_TRUE(a->showsWarnings);
    EXPECT_TRUE(a->hasCollisions);
}

TEST_F(AirplaneTakeOffTest, WaitingAircraftStaysOnATurningRunway) {
    Airplane* a = departure(10.0f);
    strip->runwayAngle = 3.1415927f / 2;  // the airport turned: the axis now points north
    a->update(kFrame);
    EXPECT_NEAR(a->direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(a->direction.y, -1.0f, 1e-6f);
    EXPECT_EQ(a->getPosition(), strip->getTakeOffPosition(a->direction, 0.0f));
}

TEST_F(AirplaneTakeOffTest, TakeOffStrokeFilter) {
    // The touch starts on the waiting aircraft at (400, 300); the take-off direction is +x.
    const engine::Vec2 start(400, 300);
    struct Case {
        engine::Vec2 previous, current;
        bool accepted;
        engine::Vec2 snapped;
        bool rolls;
    };
    const Case cases[] = {
        {{400, 300}, {400, 340}, false, {}, false},         // perpendicular: rejected
        {{420, 300}, {410, 300}, false, {}, false},         // backwards: rejected
        {{400, 300}, {410, 340}, false, {}, false},         // 76 degrees off: rejected
        {{400, 300}, {430, 310}, true, {430, 300}, false},  // along: snapped onto the line
        {{590, 305}, {610, 320}, true, {610, 300}, true},   // past the take-off distance
        {{400, 300}, {400, 300}, true, {400, 300}, false},  // the finger did not move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current.x << "," << c.current.y);
        Airplane* a = departure(10.0f);
        engine::Vec2 current = c.current;
        EXPECT_EQ(a->verifyTakeOffPoint(start, c.previous, current), c.accepted);
        if (c.accepted) {
            EXPECT_NEAR(current.x, c.snapped.x, 1e-3f);
            EXPECT_NEAR(current.y, c.snapped.y, 1e-3f);
        }
        EXPECT_EQ(a->takeOffStarted, c.rolls);
    }

    // Once the roll has started every point is taken as it is.
    Airplane* rolling = departure(10.0f);
    rolling->initializeTakeOff();
    engine::Vec2 current(400, 340);
    EXPECT_TRUE(rolling->verifyTakeOffPoint(start, start, current));
    EXPECT_EQ(current, engine::Vec2(400, 340));
}

}  // namespace
