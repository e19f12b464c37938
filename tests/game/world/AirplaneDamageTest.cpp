// Collisions and crashes, engine damage in a harmful cloud with its emergency countdown, the
// fuel countdown and its labels, and damage trails.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AirplaneTestSupport.h"
#include "engine/scene/Label.h"
#include "world/LabelIndicator.h"
#include "world/Obstacle.h"
#include "world/PathControl.h"
#include "world/TarmivaMotionStreak.h"

using aircrafttest::kFrame;
using engine::Value;

namespace {

class AirplaneDamageTest : public aircrafttest::AirplaneTest {
protected:
    Obstacle* obstacle(bool explosive) {
        engine::ValueVector circles;
        circles.emplace_back(worldtest::dict({{"x", Value(0)}, {"y", Value(0)}, {"r", Value(30)}}));
        Obstacle* o = Obstacle::createObstacle(worldtest::dict(
            {{"explosive-collision", Value(explosive)}, {"collisions", Value(circles)}}));
        if (o) scene_->addChild(o);
        return o;
    }
    // The texts and colours of the labels in the game's label node, in order.
    std::vector<std::pair<std::string, engine::Color3B>> labels() const {
        std::vector<std::pair<std::string, engine::Color3B>> out;
        for (engine::Node* node : game->labelsNode->getChildren()) {
            auto* indicator = dynamic_cast<LabelIndicator*>(node);
            if (indicator) out.emplace_back(indicator->getData().text, indicator->getData().color);
        }
        return out;
    }
    // Flies until the aircraft has hit the ground (status REMOVED).
    static void fallToTheGround(Airplane* a) {
        flyUntil(a, [&] { return a->status == REMOVED; });
    }
};

TEST_F(AirplaneDamageTest, CollisionOutcomesByTheKindOfTheOtherObject) {
    struct Case {
        const char* name;
        int otherKind;        // 0: a non-explosive obstacle, -1: an explosive one
        bool counts;          // planeCrashed's result
        GameObjStatus after;  // status after hadCollideWith
    };
    const Case cases[] = {
        {"mothership", ALIEN_MOTHERSHIP, true, REMOVED},
        {"plane", PLANE, true, FALLING},
        {"helicopter", HELICOPTER, true, FALLING},
        {"explosive obstacle", -1, true, REMOVED},
        {"harmful cloud", 0, false, FALLING},
        {"decoration", DECORATION, true, REMOVED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Airplane* a = plane("airliner-small");
        GameObject* other = nullptr;
        if (c.otherKind <= 0) {
            other = obstacle(c.otherKind < 0);
        } else {
            other = GameObject::createGameObject();
            other->kind = c.otherKind;
        }
        EXPECT_EQ(a->planeCrashed(other), c.counts);
        if (c.counts && c.otherKind != DECORATION) {
            EXPECT_EQ(a->status, CRASHED);
        }
        if (c.otherKind == DECORATION) {
            EXPECT_GT(a->getNumberOfRunningActions(), 0u);  // it blinks
        }
        if (!c.counts) {
            EXPECT_EQ(a->status, FLYING);
        }
        a->hadCollideWith(other);
        EXPECT_EQ(a->status, c.after);
        if (c.after == FALLING) {
            EXPECT_FALSE(a->costsLife);  // the collision has already cost its life
            EXPECT_EQ(a->getParent(), game->groundPlanesNode);
            EXPECT_EQ(a->altitudePhase, Airplane::FALLING_DOWN);
            EXPECT_FALSE(a->isCollidable);
        }
    }
}

TEST_F(AirplaneDamageTest, TwoCollidingAircraftFallWithoutCostingASecondLife) {
    // The life of the collision itself is taken by the in-play layer's collision test; here
    // both aircraft fall and neither takes another one when it hits the ground.
    game->lives = 3;
    Airplane* a = plane("airliner-small", 500, 300, 0);
    Airplane* b = plane("heli-light", 520, 300, 3.1415927f);
    PathControl::Path::create(1, a->objectId, PathControl::Point(), 10.0f, 10.0f,
                              PathControl::Rectangle());
    ASSERT_EQ(PathControl::Path::list.size(), 1u);
    ASSERT_TRUE(a->planeCrashed(b));
    ASSERT_TRUE(b->planeCrashed(a));
    a->hadCollideWith(b);
    b->hadCollideWith(a);
    EXPECT_TRUE(PathControl::Path::list.empty());  // the falling aircraft's paths are gone
    const float speed = a->speed;
    fly(a, 0.5f);
    EXPECT_NEAR(a->speed, speed + 10.0f, 0.01f);  // a falling plane dives faster
    fallToTheGround(a);
    fallToTheGround(b);
    EXPECT_EQ(a->status, REMOVED);
    EXPECT_EQ(b->status, REMOVED);
    EXPECT_EQ(game->livesLost, 0);
}

TEST_F(AirplaneDamageTest, FuelCountdownPutsUpOneLabelPerSecondAndTheAircraftFallsAtZero) {
    Airplane* a = plane("airliner-small", 500, 300, 0);
    a->setExtras(TrafficRecords::IncomingExtras{true, 12});
    EXPECT_FLOAT_EQ(a->countdownTime, 12.0f);
    EXPECT_EQ(a->countdownFormat, std::string("%d ") + Airplane::FUEL_GLYPH);

    // Nothing in the first second; then 10 in white.
    fly(a, 0.95f);
    EXPECT_TRUE(labels().empty());
    fly(a, 0.1f);
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].first, std::string("10 ") + Airplane::FUEL_GLYPH);
    LabelIndicator* first = dynamic_cast<LabelIndicator*>(game->labelsNode->getChildren()[0]);
    EXPECT_FLOAT_EQ(first->getData().duration, 1.0f);
    EXPECT_FLOAT_EQ(first->getData().startScale, 1.0f);
    EXPECT_FLOAT_EQ(first->getData().endScale, 2.0f);
    // Just behind the aircraft where it was then (a few frames ago).
    EXPECT_NEAR(first->getPositionX(), a->getPositionX() - a->sizeRadius, 6 * a->speed * kFrame);
    EXPECT_LT(first->getPositionX(), a->getPositionX() - a->sizeRadius);
    EXPECT_FLOAT_EQ(first->getPositionY(), a->getPositionY());

    // The rest, until the aircraft falls about a second after the 0.
    const float untilFall = flyUntil(a, [&] { return a->status == FALLING; });
    EXPECT_NEAR(untilFall, 11.0f, 0.1f);
    const auto shown = labels();
    ASSERT_EQ(shown.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const int n = 10 - i;
        SCOPED_TRACE(n);
        EXPECT_EQ(shown[static_cast<size_t>(i)].first,
                  std::to_string(n) + " " + Airplane::FUEL_GLYPH);
        const engine::Color3B expected = n > 9    ? engine::Color3B::white()
                                         : n >= 5 ? engine::Color3B(255, 255, 100)
                                                  : engine::Color3B(255, 100, 100);
        EXPECT_EQ(shown[static_cast<size_t>(i)].second, expected);
    }
    EXPECT_FALSE(a->extras.lowOnFuel);

    // Out of fuel, it costs a life when it hits the ground.
    fallToTheGround(a);
    EXPECT_EQ(game->livesLost, 1);
}

TEST_F(AirplaneDamageTest, LandingStopsTheCountdown) {
    Runway* strip = runway(1, "runway", 300, 300, 180);
    Airplane* a = plane("airliner-small", 300, 300, 0, 1);
    a->setExtras(TrafficRecords::IncomingExtras{true, 1});
    a->addLandingSequence(strip);
    a->land();
    fly(a, 2.5f);  // still rolling out
    EXPECT_EQ(a->status, LANDING);
    EXPECT_TRUE(labels().empty());
}

TEST_F(AirplaneDamageTest, GroundCrashLivesAndSounds) {
    struct Case {
        const char* name;
        Player player;
        int livesBefore;
        int lost;
        bool blinks;  // took the last life: blinks instead of exploding
    };
    const Case cases[] = {
        {"enemy", ENEMY, 1, 0, false},
        {"user, lives left", USER, 2, 1, false},
        {"user, last life", USER, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->lives = c.livesBefore;
        game->livesLost = 0;
        Airplane* a = plane("airliner-small", 500, 300, 0, 1, c.player);
        a->fallDown(0.0f);
        EXPECT_EQ(a->status, FALLING);
        fallToTheGround(a);
        EXPECT_EQ(game->livesLost, c.lost);
        EXPECT_EQ(a->getNumberOfRunningActions() > 0, c.blinks);
    }
}

TEST_F(AirplaneDamageTest, ZeppelinFallsSlowly) {
    Airplane* plain = plane("heli-light");
    Airplane* zeppelin = plane("zeppelin");
    plain->fallDown(0.0f);
    zeppelin->fallDown(0.0f);
    EXPECT_FLOAT_EQ(zeppelin->altitudeRate, 0.5f);
    const float heliTime = flyUntil(plain, [&] { return plain->status == REMOVED; });
    const float zeppelinTime = flyUntil(zeppelin, [&] { return zeppelin->status == REMOVED; });
    EXPECT_NEAR(zeppelinTime, 2.0f * heliTime, 0.1f);
}

TEST_F(AirplaneDamageTest, HarmfulCloudDamagesOneEnginePerTimeOutThenStartsTheEmergency) {
    // airliner-medium needs 1 engine and loses one per 2 s of contact.
    runway(1, "runway", 100, 300, 180);
    Airplane* a = plane("airliner-medium", 900, 300, 0, 1);
    ASSERT_FLOAT_EQ(a->enginesRequiredToFly, 1.0f);
    ASSERT_FLOAT_EQ(a->enginesDamageTimeOut, 2.0f);
    Obstacle* cloud = obstacle(false);
    const float cruise = a->speed;

    std::vector<float> losses;  // contact time of each engine loss
    float t = 0.0f;
    int engines = 0;
    bool countdownSeenAtOnce = false;
    while (t < 7.0f) {
        a->update(kFrame);  // frameTime for this frame
        t += kFrame;
        EXPECT_FALSE(a->planeCrashed(cloud));
        if (a->damagedEngines != engines) {
            engines = a->damagedEngines;
            losses.push_back(t);
            if (engines == 2) {
                // The emergency countdown starts with the second loss, its first label at once.
                EXPECT_TRUE(a->extras.lowOnFuel);
                EXPECT_EQ(a->countdownFormat, std::string("%d ") + Airplane::EMERGENCY_GLYPH);
                EXPECT_GE(a->countdownTime, 6.0f);
                EXPECT_FLOAT_EQ(a->countdownTime, std::ceil(a->countdownTime));
                EXPECT_FLOAT_EQ(a->countdownLabelTimer, 0.0f);
                a->update(kFrame);
                t += kFrame;
                countdownSeenAtOnce = labels().size() == 1u;
            }
        }
    }
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_NEAR(losses[0], 2.0f, 2 * kFrame);
    EXPECT_NEAR(losses[1], 4.0f, 2 * kFrame);
    EXPECT_EQ(a->damagedEngines, 2);  // no third loss in the emergency
    EXPECT_NEAR(a->speed, cruise * 0.81f, 1e-3f);
    EXPECT_TRUE(countdownSeenAtOnce);
    EXPECT_NE(labels()[0].first.find(Airplane::EMERGENCY_GLYPH), std::string::npos);
    // Each loss started a smoke trail in the game's trail node, and raised the warning.
    EXPECT_EQ(a->getDamageTrails().size(), 2u);
    EXPECT_EQ(game->damageTrailsNode->getChildrenCount(), 2u);
    EXPECT_TRUE(a->trailPositions.empty());
    EXPECT_TRUE(a->hasWarning);
}

TEST_F(AirplaneDamageTest, EmergencyTimeFollowsTheDistanceToTheRunway) {
    // About 800 points away at speed 29.16 (after two losses): (r * 0.6 + 1.7) * distance /
    // speed seconds, rounded up; without the runway no countdown starts.
    runway(1, "runway", 100, 300, 180);
    Airplane* near = plane("airliner-medium", 900, 300, 0, 1);
    Airplane* lost = plane("airliner-medium", 900, 300, 0, 5);
    for (Airplane* a : {near, lost}) {
        a->frameTime = 2.5f;
        a->ashEngineDamage();
        a->ashEngineDamage();
    }
    EXPECT_EQ(near->damagedEngines, 2);
    EXPECT_TRUE(near->extras.lowOnFuel);
    const float distance = (near->getPosition() - engine::Vec2(100, 300)).length();
    EXPECT_GE(near->countdownTime, std::floor(1.7f * distance / near->speed));
    EXPECT_LE(near->countdownTime, std::ceil(2.3f * distance / near->speed));
    EXPECT_EQ(lost->damagedEngines, 2);
    EXPECT_FALSE(lost->extras.lowOnFuel);
}

TEST_F(AirplaneDamageTest, TrailsFadeWhenTheAircraftIsDroppedAndVanishWhenItLands) {
    Runway* strip = runway(1, "runway", 300, 300, 180);
    Airplane* dropped = plane("airliner-jumbo", 500, 300, 0, 1);
    Airplane* landed = plane("airliner-jumbo", 300, 300, 0, 1);
    for (Airplane* a : {dropped, landed}) {
        for (int i = 0; i < 5; ++i) a->addDamageTrail();
        EXPECT_EQ(a->getDamageTrails().size(), 3u);  // max-trails 3 of 4 start points
        EXPECT_EQ(a->trailPositions.size(), 1u);
    }
    EXPECT_EQ(game->damageTrailsNode->getChildrenCount(), 6u);

    dropped->willBeDeleted();
    EXPECT_EQ(dropped->getParent(), nullptr);
    EXPECT_TRUE(dropped->getDamageTrails().empty());
    EXPECT_EQ(game->orphanTrails.size(), 3u);  // fading on their own
    EXPECT_EQ(game->damageTrailsNode->getChildrenCount(), 6u);

    landed->addLandingSequence(strip);
    landed->land();
    flyUntil(landed, [&] { return landed->status == REMOVED; });
    EXPECT_TRUE(landed->getDamageTrails().empty());
    EXPECT_EQ(game->damageTrailsNode->getChildrenCount(), 3u);
}

}  // namespace
