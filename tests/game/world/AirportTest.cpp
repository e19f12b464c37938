// Airports: reading, notifications to runways, turning with the runways, and the landing test
// that forces the final approach into a flight path.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldTestSupport.h"
#include "world/Airport.h"

using engine::Value;
using PathControl::Path;
using worldtest::dict;
using worldtest::TestAircraft;

namespace {

constexpr float kPi = 3.1415927f;

// On the 1136 x 640 screen the fixture airport stands at (568, 320) with:
// runway 1 (touchdown (368, 320), radius 40, axis 180 degrees: approached from the left,
// rolling out to the right over 110 points); helipad 2 (touchdown (718, 420), radius 30);
// exit point 3 (touchdown (1022.4, 320), radius 60).
class AirportTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        airport = Airport::createAirport(worldtest::readFixture("airport.plist"));
        ASSERT_NE(airport, nullptr);
        scene_->addChild(airport);
    }
    Runway* runway(int id) {
        for (auto& r : airport->runways)
            if (r->runwayId == id) return r.get();
        return nullptr;
    }
    // A path whose last input point is `last`, or an empty path when `last` is null.
    Path* pathFor(GameObject* object, const PathControl::Point* last) {
        Path* path =
            Path::create(0, object->objectId, PathControl::Point(), 0, 0, PathControl::Rectangle{});
        if (last) {
            const engine::Vec2 at = object->getPosition();
            path->forceInputPoint(*last, PathControl::Point(at.x, at.y));
        }
        // A finger beside the aircraft: the airport clears this before it forces its points.
        path->setOffset(PathControl::Point(5, 5));
        return path;
    }
    static PathControl::Point input(Path* path, int fromEnd) {
        return path->inputPoints[static_cast<size_t>(path->inputCount - 1 - fromEnd)];
    }

    Airport* airport = nullptr;
};

TEST_F(AirportTest, ReadsItsRunwaysInReverseFileOrderAtItsPosition) {
    EXPECT_EQ(airport->kind, AIRPORT);
    EXPECT_FALSE(airport->isDynamic);
    EXPECT_EQ(airport->getPosition(), engine::Vec2(568, 320));
    ASSERT_EQ(airport->runways.size(), 3u);
    EXPECT_EQ(airport->runways[0]->runwayId, 3);
    EXPECT_EQ(airport->runways[2]->runwayId, 1);
    EXPECT_NEAR(runway(1)->getAbsolutePosition().x, 368.0f, 1e-3);
    EXPECT_NEAR(runway(1)->getAbsolutePosition().y, 320.0f, 1e-3);
    EXPECT_NEAR(runway(2)->getAbsolutePosition().x, 718.0f, 1e-3);
    EXPECT_NEAR(runway(2)->getAbsolutePosition().y, 420.0f, 1e-3);
    EXPECT_NEAR(runway(3)->getAbsolutePosition().x, 1022.4f, 1e-3);
    EXPECT_FALSE(airport->rotating);
}

TEST_F(AirportTest, ImageScaleLeavesTouchdownPointsWhereTheyAre) {
    engine::ValueMap d = worldtest::readFixture("airport.plist");
    d["img-scale"] = Value(2);
    d["targetOffset"] = Value("12,-4");
    Airport* big = Airport::createAirport(d);
    EXPECT_FLOAT_EQ(big->getScale(), 2.0f);
    for (auto& r : big->runways) {
        if (r->runwayId != 1) continue;
        EXPECT_NEAR(r->getAbsolutePosition().x, 368.0f, 1e-3);
        // The drawn touchdown marking is twice as far out.
        const engine::Vec2 drawn = r->lightsContainer->convertToWorldSpace(engine::Vec2());
        EXPECT_NEAR(drawn.x, 568.0f - 400.0f, 1e-2);
    }
    EXPECT_EQ(big->getTargetPosition(), engine::Vec2(580, 316));
}

struct LandingCase {
    const char* name;
    int kind;
    int runwayId;
    engine::Vec2 aircraft;
    bool hasLast;
    PathControl::Point last;
    PathControl::Point finger;
    int expected;  // runway id, or -1 for none
};

TEST_F(AirportTest, LandingTestSelectsOnlyStrokesThatReachTheCircleFromTheCone) {
    const std::vector<LandingCase> cases = {
        {"plane along the axis", PLANE, 1, {200, 320}, true, {300, 320}, {360, 320}, 1},
        {"plane 60 degrees off the axis", PLANE, 1, {200, 320}, true, {315, 268}, {345, 320}, 1},
        {"plane from the far end", PLANE, 1, {500, 320}, true, {440, 320}, {380, 320}, -1},
        {"plane 90 degrees off the axis", PLANE, 1, {368, 200}, true, {368, 250}, {368, 300}, -1},
        {"stroke that stops short", PLANE, 1, {200, 320}, true, {300, 320}, {326, 320}, -1},
        {"stroke from inside the circle", PLANE, 1, {200, 320}, true, {350, 320}, {360, 320}, 1},
        {"plane meant for another runway", PLANE, 2, {200, 320}, true, {300, 320}, {360, 320}, -1},
        {"plane into an exit point from any side",
         PLANE,
         3,
         {1100, 400},
         true,
         {1080, 380},
         {1030, 330},
         3},
        {"empty path starts at the aircraft", PLANE, 1, {300, 320}, false, {}, {340, 320}, 1},
        {"helicopter on a helipad", HELICOPTER, 2, {600, 420}, true, {650, 420}, {700, 420}, 2},
        {"helicopter cannot use a runway by the wrong id",
         HELICOPTER,
         1,
         {600, 420},
         true,
         {650, 420},
         {700, 420},
         -1},
        {"other kinds never land", DECORATION, 1, {200, 320}, true, {300, 320}, {360, 320}, -1},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestAircraft* aircraft = TestAircraft::create(c.kind, c.runwayId, c.aircraft);
        Path* path = pathFor(aircraft, c.hasLast ? &c.last : nullptr);
        const int before = path->inputCount;
        Runway* result = airport->checkLandingSequence(aircraft, path, c.finger);
        EXPECT_EQ(result ? result->runwayId : -1, c.expected);
        if (!result) {
            EXPECT_EQ(path->inputCount, before);
        } else {
            EXPECT_EQ(path->offset, PathControl::Point());
        }
        Path::clearPathList();
    }
}

TEST_F(AirportTest, PlaneApproachEndsThroughTouchdownAlongTheAxis) {
    TestAircraft* plane = TestAircraft::create(PLANE, 1, {200, 320});
    const PathControl::Point last(300, 320);
    Path* path = pathFor(plane, &last);
    ASSERT_EQ(airport->checkLandingSequence(plane, path, PathControl::Point(360, 320)), runway(1));
    // u = (cos 180, sin 180): first T - 40 u, then T - 110 u.
    EXPECT_NEAR(input(path, 1).x, 408.0f, 1e-3);
    EXPECT_NEAR(input(path, 1).y, 320.0f, 1e-3);
    EXPECT_NEAR(input(path, 0).x, 478.0f, 1e-3);

    // An exit point's axis points at the airport: the forced points lead outwards.
    TestAircraft* leaving = TestAircraft::create(PLANE, 3, {900, 320});
    const PathControl::Point from(950, 320);
    Path* out = pathFor(leaving, &from);
    ASSERT_EQ(airport->checkLandingSequence(leaving, out, PathControl::Point(1000, 320)),
              runway(3));
    EXPECT_NEAR(input(out, 1).x, 1022.4f + 60.0f, 1e-2);
    EXPECT_NEAR(input(out, 0).x, 1022.4f + 100.0f, 1e-2);
}

TEST_F(AirportTest, HelicopterTargetsTheHelipad) {
    // With input points: half a landing radius short of the centre, on the side it comes from.
    TestAircraft* heli = TestAircraft::create(HELICOPTER, 2, {600, 420});
    heli->speed = 80;
    const PathControl::Point last(650, 420);
    Path* path = pathFor(heli, &last);
    ASSERT_EQ(airport->checkLandingSequence(heli, path, PathControl::Point(700, 420)), runway(2));
    EXPECT_NEAR(input(path, 0).x, 718.0f - 15.0f, 1e-3);
    EXPECT_NEAR(input(path, 0).y, 420.0f, 1e-3);
    EXPECT_TRUE(heli->slowedOver.empty());

    // Empty path and the finger already on the pad: straight to the centre, slowed down over
    // the pad (the aircraft keeps the slow-down to once, however often it is asked).
    TestAircraft* hover = TestAircraft::create(HELICOPTER, 2, {600, 420});
    hover->speed = 80;
    Path* empty = pathFor(hover, nullptr);
    ASSERT_EQ(airport->checkLandingSequence(hover, empty, PathControl::Point(715, 421)), runway(2));
    EXPECT_NEAR(input(empty, 0).x, 718.0f, 1e-3);
    EXPECT_NEAR(input(empty, 0).y, 420.0f, 1e-3);
    EXPECT_EQ(hover->slowedOver, std::vector<Runway*>{runway(2)});
    EXPECT_FLOAT_EQ(hover->speed, 80.0f);  // the airport itself changes no speed
}

TEST_F(AirportTest, ClosedRunwaysAreSkippedAndSameIdRunwaysGoInListOrder) {
    TestAircraft* plane = TestAircraft::create(PLANE, 1, {200, 320});
    const PathControl::Point last(300, 320);
    runway(1)->closeRunway(Runway::TAXIING);
    EXPECT_EQ(
        airport->checkLandingSequence(plane, pathFor(plane, &last), PathControl::Point(360, 320)),
        nullptr);
    airport->reset();
    EXPECT_TRUE(runway(1)->isOpen());

    // Two runways sharing id 7 that the same stroke reaches: the first in the list wins,
    // which is the one later in the file.
    engine::ValueVector list;
    for (const char* pos : {"0,0,40", "10,0,40"}) {
        list.emplace_back(dict({{"id", Value(7)},
                                {"color", Value("BLUE")},
                                {"type", Value("runway")},
                                {"pos", Value(pos)},
                                {"runwayAngle", Value(180)}}));
    }
    Airport* twin = Airport::createAirport(dict({{"runways", Value(list)}}));
    TestAircraft* other = TestAircraft::create(PLANE, 7, {400, 320});
    const PathControl::Point from(500, 320);
    Runway* chosen =
        twin->checkLandingSequence(other, pathFor(other, &from), PathControl::Point(600, 320));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, twin->runways[0].get());
    EXPECT_FLOAT_EQ(chosen->offsetDistance, 10.0f);
}

TEST_F(AirportTest, NotificationsDriveTheChaseOfTheAircraftsRunways) {
    TestAircraft* a = TestAircraft::create(PLANE, 1, {0, 0});
    TestAircraft* b = TestAircraft::create(PLANE, 1, {0, 0});
    TestAircraft* stranger = TestAircraft::create(PLANE, 9, {0, 0});
    EXPECT_FALSE(airport->objectSelected(stranger));
    EXPECT_TRUE(airport->objectSelected(a));
    EXPECT_TRUE(airport->objectSelected(b));
    EXPECT_TRUE(airport->objectUnselected(a));
    EXPECT_TRUE(runway(1)->lightsOn);
    EXPECT_TRUE(airport->objectLanding(b));
    EXPECT_FALSE(runway(1)->lightsOn);
    EXPECT_FALSE(runway(2)->lightsOn);
}

TEST_F(AirportTest, TurningAirportTurnsTouchdownPointsAndAxes) {
    engine::ValueMap d = worldtest::readFixture("airport.plist");
    d["rotationSpeed"] = Value(10);
    Airport* turning = Airport::createAirport(d);
    ASSERT_TRUE(turning->rotating);
    Runway* strip = nullptr;
    for (auto& r : turning->runways)
        if (r->runwayId == 1) strip = r.get();
    ASSERT_NE(strip, nullptr);
    for (int i = 0; i < 90; ++i) turning->update(0.1f);  // 9 s at 10 degrees per second
    EXPECT_NEAR(turning->heading, 90.0f * kPi / 180.0f, 1e-4);
    EXPECT_NEAR(turning->getRotation(), 90.0f, 1e-2);
    // Runway 1 sat 200 points left of the airport; a quarter turn clockwise puts it above.
    const engine::Vec2 t = strip->getAbsolutePosition();
    EXPECT_NEAR(t.x, 568.0f, 1e-2);
    EXPECT_NEAR(t.y, 520.0f, 1e-2);
    EXPECT_NEAR(strip->runwayAngle, kPi - kPi / 2, 1e-4);

    // Double game speed doubles the turn; "initialRotation" alone turns once and then by 0.
    GameGlobals::GAME_SPEED_FAKTOR = 2.0;
    turning->update(0.5f);
    EXPECT_NEAR(turning->getRotation(), 100.0f, 1e-2);
    GameGlobals::GAME_SPEED_FAKTOR = 1.0;

    engine::ValueMap once = worldtest::readFixture("airport.plist");
    once["initialRotation"] = Value(-90);
    Airport* turned = Airport::createAirport(once);
    EXPECT_TRUE(turned->rotating);
    turned->update(1.0f);
    EXPECT_NEAR(turned->getRotation(), -90.0f, 1e-3);
    for (auto& r : turned->runways)
        if (r->runwayId == 1) {
            EXPECT_NEAR(r->runwayAngle, 1.5f * kPi, 1e-4);
        }
}

}  // namespace
