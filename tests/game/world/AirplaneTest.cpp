// Aircraft: building from the catalogue, player flags, colours, the warning marker, the
// landing approach tests, the altitude model through landing, touchdown and roll-out, landing
// speeds and the wobble on frozen runways.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AirplaneTestSupport.h"
#include "data/GameColors.h"
#include "world/Rotor.h"

using aircrafttest::kFrame;
using aircrafttest::kPi;

namespace {

class AirplaneTest : public aircrafttest::AirplaneTest {};

engine::Node* colorLayer(Airplane* a) {
    return a->textureContainer->getChildByName("color");
}

TEST_F(AirplaneTest, BuildsFromItsCatalogueModelOneBodyRadiusBehindTheEntryPoint) {
    Airplane* a = plane("airliner-medium", 500.0f, 300.0f, 0.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, PLANE);
    EXPECT_EQ(a->modelId, "airliner-medium");
    EXPECT_FALSE(a->isZeppelin);
    EXPECT_EQ(a->status, FLYING);
    EXPECT_EQ(a->altitudePhase, Airplane::CRUISING);
    EXPECT_TRUE(a->isCollidable);
    EXPECT_TRUE(a->isDynamic);
    EXPECT_TRUE(a->hasCollisions);
    EXPECT_EQ(a->collisions.size(), 5u);
    EXPECT_FLOAT_EQ(a->speed, 36.0f);
    EXPECT_FLOAT_EQ(a->cruiseSpeed, 36.0f);
    EXPECT_FLOAT_EQ(a->touchRadius, 43.7f);
    EXPECT_FLOAT_EQ(a->warningRadius, 48.3f);
    EXPECT_FLOAT_EQ(a->pathFrontalDistance, 18.4f);
    EXPECT_FLOAT_EQ(a->headingSpring, 0.025f * 60.0f);
    EXPECT_FLOAT_EQ(a->warningScale, 0.92f);
    EXPECT_EQ(a->maxTrails, 2);
    EXPECT_EQ(a->trailPositions.size(), 2u);
    EXPECT_FLOAT_EQ(a->enginesDamageTimeOut, 2.0f);
    EXPECT_EQ(a->getPosition(), engine::Vec2(500.0f - 34.5f, 300.0f));

    // Heading south (pi / 2, clockwise): the body sits above the entry point.
    Airplane* south = plane("airliner-medium", 500.0f, 300.0f, kPi / 2);
    EXPECT_NEAR(south->getPositionX(), 500.0f, 1e-3f);
    EXPECT_NEAR(south->getPositionY(), 334.5f, 1e-3f);
    EXPECT_NEAR(south->direction.y, -1.0f, 1e-6f);

    // The shadow: the body frame in black, offset, faint, smaller.
    engine::Sprite* shadow = a->getShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getColor(), engine::Color3B::black());
    EXPECT_EQ(shadow->getPosition(), engine::Vec2(0.0f, -20.0f));
    EXPECT_EQ(shadow->getOpacity(), 100);
    EXPECT_FLOAT_EQ(shadow->getScale(), 0.85f);
    // Textured model: the layers from the catalogue, "color" among them, and the outline
    // under the body in its daytime colour (light on a night level).
    ASSERT_NE(a->textureContainer, nullptr);
    EXPECT_EQ(a->textureContainer->getChildrenCount(), 3u);
    EXPECT_NE(colorLayer(a), nullptr);
    engine::Node* outline = a->textureContainer->getChildByName(Airplane::OUTLINE_LAYER);
    ASSERT_NE(outline, nullptr);
    EXPECT_LT(outline->getLocalZOrder(), colorLayer(a)->getLocalZOrder());
    EXPECT_EQ(outline->getColor(), Airplane::OUTLINE_DAY);
    a->setupNightPlane(GameObject::IncomingObjectData());
    EXPECT_EQ(outline->getColor(), Airplane::OUTLINE_NIGHT);
}

TEST_F(AirplaneTest, UnknownModelOrMissingBodyFrameGivesNoAircraft) {
    EXPECT_EQ(plane("no-such-model"), nullptr);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("test-body.png");
    EXPECT_EQ(plane("test-body"), nullptr);
}

TEST_F(AirplaneTest, PlayerSetsTheWarningFlags) {
    struct Case {
        int player;
        bool shows, warns;
    };
    for (const Case& c : {Case{USER, true, true}, Case{FRIENDLY, false, true},
                          Case{ENEMY, false, false}, Case{7, true, true}}) {
        SCOPED_TRACE(c.player);
        Airplane* a = plane("airliner-small", 500, 300, 0, 1, static_cast<Player>(c.player));
        EXPECT_EQ(a->showsWarnings, c.shows);
        EXPECT_EQ(a->warnsOthers, c.warns);
    }
}

TEST_F(AirplaneTest, WearsTheRunwayColourNeutralInALandingSequenceAndAgainWhenPickedUp) {
    const engine::Color3B red = GameColors::get("RED");
    Runway* r = runway(1, "runway", 300, 300, 180);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(GameGlobals::RUNWAY_COLOR[1], red);

    // A helicopter with rotors: body layer and every rotor take the colour.
    Airplane* heli = plane("heli-light");
    ASSERT_FALSE(heli->getRotors().empty());
    EXPECT_EQ(colorLayer(heli)->getColor(), red);
    for (Rotor* rotor : heli->getRotors()) EXPECT_EQ(rotor->getColor(), red);

    heli->addLandingSequence(r);
    EXPECT_EQ(colorLayer(heli)->getColor(), engine::Color3B::white());
    EXPECT_EQ(heli->landingState, Airplane::LANDING_SEQUENCE);
    EXPECT_TRUE(heli->hasLandingSequence);
    heli->reset(FLYING);
    EXPECT_EQ(colorLayer(heli)->getColor(), red);
    EXPECT_EQ(heli->landingState, 0);
    EXPECT_EQ(heli->landingRunway, nullptr);

    // At night the neutral colour is grey.
    heli->setupNightPlane(GameObject::IncomingObjectData());
    heli->addLandingSequence(r);
    EXPECT_EQ(colorLayer(heli)->getColor(), Airplane::NIGHT_COLOR);

    // A model without texture layers shows one body sprite named "color", which is tinted.
    Airplane* body = plane("test-body");
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->textureContainer->getChildrenCount(), 1u);
    EXPECT_EQ(colorLayer(body)->getColor(), red);
    EXPECT_EQ(body->textureSize, engine::Size(40, 30));
    EXPECT_EQ(body->textureContainer->getAnchorPoint(), engine::Vec2(0, 0));
}

TEST_F(AirplaneTest, RunwayIdMinusOneKeepsTheTextureColours) {
    runway(1, "runway", 300, 300, 180);
    Airplane* a = plane("prop-light", 500, 300, 0, -1);
    ASSERT_NE(a, nullptr);
    const engine::Color3B layer = colorLayer(a)->getColor();
    std::vector<engine::Color3B> rotorColors;
    for (Rotor* rotor : a->getRotors()) rotorColors.push_back(rotor->getColor());
    ASSERT_FALSE(rotorColors.empty());

    a->setupNightPlane(GameObject::IncomingObjectData());
    a->addLandingSequence(game->runways[1]);
    a->reset(FLYING);
    a->setRunwayColor();
    a->setDefaultColor();
    EXPECT_EQ(colorLayer(a)->getColor(), layer);
    for (size_t i = 0; i < rotorColors.size(); ++i)
        EXPECT_EQ(a->getRotors()[i]->getColor(), rotorColors[i]);
}

TEST_F(AirplaneTest, AddWarningTwiceShowsOneMarkerAndOneRing) {
    Airplane* a = plane("airliner-small");
    EXPECT_TRUE(a->addWarning());
    EXPECT_FALSE(a->addWarning());
    EXPECT_EQ(game->rings, 1);
    ASSERT_EQ(game->collisionWarningsNode->getChildrenCount(), 1u);
    engine::Sprite* marker = a->getWarningSprite();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), game->collisionWarningsNode);
    EXPECT_EQ(marker->getColor(), Airplane::WARNING_COLOR);
    EXPECT_EQ(marker->getOpacity(), 200);
    EXPECT_FLOAT_EQ(marker->getScale(), a->warningScale * a->objectScale);

    // The marker rides with the aircraft (placed before the frame's motion).
    fly(a, 0.5f);
    EXPECT_NEAR(marker->getPositionX(), a->getPositionX(), a->speed * kFrame + 1e-3f);
    EXPECT_FLOAT_EQ(marker->getPositionY(), a->getPositionY());
    EXPECT_GT(a->getPositionX(), 500.0f - 27.6f + 15.0f);

    a->removeWarning();
    EXPECT_FALSE(a->hasWarning);
    EXPECT_EQ(game->collisionWarningsNode->getChildrenCount(), 0u);
    // Shown again after removal: a new marker and ring.
    EXPECT_TRUE(a->addWarning());
    EXPECT_EQ(game->rings, 2);

    // The game may sweep its warning node; the aircraft's marker is then simply gone.
    game->collisionWarningsNode->removeAllChildren();
    fly(a, 0.1f);
    a->removeWarning();
    EXPECT_EQ(a->getWarningSprite(), nullptr);
}

TEST_F(AirplaneTest, LandingVectorAgainstTheRunwayAxis) {
    struct Case {
        float heading;      // aircraft heading, radians clockwise
        float runwayAngle;  // degrees counter-clockwise
        bool hasVector;
    };
    const Case cases[] = {
        {0.0f, 180.0f, true},          // heading east onto a runway approached from the west
        {0.0f, 0.0f, false},           // the same aircraft against the opposite axis
        {0.0f, 180.0f + 29.0f, true},  // inside the 30 degree tolerance
        {0.0f, 180.0f + 31.0f, false},
        {kPi / 2, 90.0f, true},  // heading south onto a runway whose axis points north
        {-kPi / 2, 90.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " / " << c.runwayAngle);
        Runway* r = runway(9, "runway", 300, 300, c.runwayAngle);
        Airplane* a = plane("airliner-small", 500, 300, c.heading, 9);
        EXPECT_FALSE(a->hasLandingVector());  // no landing runway yet
        a->addLandingSequence(r);
        EXPECT_EQ(a->hasLandingVector(), c.hasVector);
    }
}

TEST_F(AirplaneTest, InAirportRangeOnlyWithinTheLandingCircleOfItsSequence) {
    Runway* r = runway(1, "runway", 300, 300, 180);
    Airplane* a = plane("airliner-small", 300, 300, 0);
    a->setPosition(engine::Vec2(330, 300));
    EXPECT_FALSE(a->isInAirportRange());
    a->addLandingSequence(r);
    EXPECT_TRUE(a->isInAirportRange());
    a->setPosition(engine::Vec2(341, 300));
    EXPECT_FALSE(a->isInAirportRange());
    a->setPosition(engine::Vec2(330, 300));
    a->landingState = 0;
    EXPECT_FALSE(a->isInAirportRange());
}

TEST_F(AirplaneTest, PlaneRollsOutToTheRunwayEndHelicopterSettlesOnThePadCentreBothFade) {
    Runway* strip = runway(1, "runway", 300, 300, 180);  // landings run east; its end is at x 400
    Runway* pad = runway(2, "helipad", 600, 300, 0);

    Airplane* p = plane("airliner-small", 300, 300, 0, 1);
    p->addLandingSequence(strip);
    p->land();
    EXPECT_EQ(p->status, LANDING);
    EXPECT_EQ(p->getParent(), game->groundPlanesNode);
    EXPECT_FALSE(p->isCollidable);
    EXPECT_FALSE(p->showsWarnings);
    EXPECT_FALSE(p->warnsOthers);
    EXPECT_EQ(p->altitudePhase, Airplane::DESCENDING);
    const float descent = flyUntil(p, [&] { return p->altitudePhase != Airplane::DESCENDING; });
    // A first-order approach from 1 towards 0.6 crosses 0.7 after ln 4 seconds.
    EXPECT_NEAR(descent, std::log(4.0f), 0.05f);
    EXPECT_EQ(p->altitudePhase, Airplane::TOUCHED_DOWN);
    EXPECT_EQ(p->status, LANDING);
    const engine::Vec2 end = p->getSettlePoint();
    EXPECT_NEAR(end.x, 400.0f, 1e-3f);
    EXPECT_NEAR(end.y, 300.0f, 1e-3f);
    ASSERT_LT(p->getPositionX(), end.x - 20.0f);  // touched down well short of the end

    // It rolls on, slower and slower, and comes to rest at the runway's end...
    float previous = p->speed;
    bool slowing = true;
    flyUntil(p, [&] {
        slowing = slowing && p->speed <= previous + 1e-4f;
        previous = p->speed;
        return p->isFadingOut();
    });
    EXPECT_TRUE(slowing);
    EXPECT_NEAR(p->getPositionX(), end.x, Airplane::SETTLE_REACH + 0.01f);
    EXPECT_NEAR(p->getPositionY(), end.y, 0.01f);
    EXPECT_EQ(p->status, LANDING);
    // ...then fades out there and is done.
    const float fade = flyUntil(p, [&] { return p->status == REMOVED; });
    EXPECT_NEAR(fade, Airplane::LANDING_FADE_TIME, 0.05f);
    EXPECT_EQ(p->getDisplayedOpacity(), 0);
    EXPECT_NEAR(p->getPositionX(), end.x, Airplane::SETTLE_REACH + 0.01f);

    // A helicopter that lands off the pad's centre settles on it, touches down, then fades.
    Airplane* h = plane("heli-light", 620, 312, 0, 2);
    h->addLandingSequence(pad);
    h->land();
    EXPECT_FLOAT_EQ(h->speed, Airplane::HELICOPTER_LANDING_SPEED);
    const float settle = flyUntil(h, [&] { return h->isFadingOut(); });
    EXPECT_GE(settle, std::log(4.0f) - 0.05f);  // not before it has touched down
    EXPECT_EQ(h->altitudePhase, Airplane::TOUCHED_DOWN);
    EXPECT_NEAR(h->getPositionX(), 600.0f, Airplane::SETTLE_REACH + 0.01f);
    EXPECT_NEAR(h->getPositionY(), 300.0f, Airplane::SETTLE_REACH + 0.01f);
    EXPECT_NEAR(flyUntil(h, [&] { return h->status == REMOVED; }), Airplane::LANDING_FADE_TIME,
                0.05f);
}

TEST_F(AirplaneTest, ASlowDownOverThePadAppliesOnceAndEndsWithTheLandingOrOffThePad) {
    Runway* pad = runway(2, "helipad", 600, 300, 0);
    const float r = pad->landingRadius;
    struct Case {
        const char* road;
        // After three pick-ups over the pad: the aircraft is moved to these offsets from the
        // pad's centre, one frame each, then lands when `lands`, then is moved 200 away.
        std::vector<float> offsets;
        bool reset;  // picked up anew at the end (before the landing test)
        bool lands;
        float share;  // of its cruise speed at the end (unless it landed)
    } cases[] = {
        {"still coming in to the pad", {r + 30.0f, r + 10.0f}, false, false, 0.5f},
        {"in the pad", {r + 10.0f, 0.0f, r * 0.5f}, false, false, 0.5f},
        {"in the pad, then out", {r + 10.0f, 0.0f, r + 5.0f}, false, false, 1.0f},
        {"picked up anew", {0.0f}, true, false, 1.0f},
        {"lands", {0.0f}, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Airplane* h = plane("heli-light", 600 - r - 40, 300, 0, 2);
        ASSERT_NE(h, nullptr);
        const float cruise = h->speed;
        for (int pickUp = 0; pickUp < 3; ++pickUp) h->slowDownOverPad(pad);
        EXPECT_FLOAT_EQ(h->speed, cruise * 0.5f);
        for (float x : c.offsets) {
            h->setPosition(600 - x, 300);
            h->update(0.0f);
        }
        if (c.reset) h->reset(h->status);
        if (c.lands) {
            h->addLandingSequence(pad);
            h->land();
            EXPECT_FLOAT_EQ(h->speed, Airplane::HELICOPTER_LANDING_SPEED);
            h->setPosition(800, 300);
            h->update(0.0f);
            EXPECT_FLOAT_EQ(h->speed, Airplane::HELICOPTER_LANDING_SPEED);
            continue;
        }
        EXPECT_FLOAT_EQ(h->speed, cruise * c.share);
        if (c.share < 1.0f) continue;
        // Given back once: wherever it goes next, the speed stays.
        for (float x : {0.0f, 200.0f}) {
            h->setPosition(600 - x, 300);
            h->update(0.0f);
        }
        EXPECT_FLOAT_EQ(h->speed, cruise);
    }
}

TEST_F(AirplaneTest, LandingSpeedByModel) {
    Runway* strip = runway(1, "runway", 300, 300, 180);
    struct Case {
        const char* model;
        float keptAfterOneSecond;  // share of the speed at landing (after the helicopter drop)
        bool dropsTo25;
    };
    const float decay = std::pow(1.0f - 0.2f * kFrame, 60.0f);  // 20 % per second, frame by frame
    const Case cases[] = {
        {"airliner-small", decay, false},
        {"test-bomber", 1.0f, false},       // heavy bomber keeps its speed
        {"rescue-amphibian", 1.0f, false},  // so does the rescue aircraft
        // Helicopters steer themselves to the pad's centre from their landing on (the settling
        // test): only their speed at landing is theirs alone.
        {"heli-light", -1.0f, true},
        {"zeppelin", -1.0f, false},  // a zeppelin is a helicopter that keeps its speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Airplane* a = plane(c.model, 300, 300, 0, 1);
        ASSERT_NE(a, nullptr);
        const float cruise = a->speed;
        a->addLandingSequence(strip);
        a->land();
        const float atLanding = a->speed;
        EXPECT_FLOAT_EQ(atLanding, c.dropsTo25 ? 25.0f : cruise);
        if (c.keptAfterOneSecond < 0.0f) continue;
        for (int i = 0; i < 60; ++i) a->update(kFrame);  // still descending after a second
        EXPECT_NEAR(a->speed, atLanding * c.keptAfterOneSecond, 1e-3f);
    }
    EXPECT_TRUE(plane("zeppelin")->isZeppelin);

    // At double game speed the same loss takes half a second.
    GameGlobals::GAME_SPEED_FAKTOR = 2.0;
    Airplane* fast = plane("airliner-small", 300, 300, 0, 1);
    fast->addLandingSequence(strip);
    fast->land();
    const float atLanding = fast->speed;
    for (int i = 0; i < 30; ++i) fast->update(kFrame);
    EXPECT_NEAR(fast->speed, atLanding * std::pow(1.0f - 0.4f * kFrame, 30.0f), 1e-3f);
}

// The rotors turn with the frame time the aircraft is given, not with the game's time: at any
// game speed a second of frames turns each rotor by its own speed, counter-clockwise.
TEST_F(AirplaneTest, AHelicopterTurnsItsRotorsByTheRawFrameTimeAtEveryGameSpeed) {
    for (const double gameSpeed : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(gameSpeed);
        GameGlobals::GAME_SPEED_FAKTOR = gameSpeed;
        Airplane* heli = plane("heli-light");
        ASSERT_NE(heli, nullptr);
        ASSERT_FALSE(heli->getRotors().empty());
        std::vector<float> before;
        for (Rotor* rotor : heli->getRotors()) {
            ASSERT_GT(rotor->speed, 0.0f);
            before.push_back(rotor->getRotation());
        }
        for (int i = 0; i < 60; ++i) heli->update(1.0f / 60.0f);
        for (size_t i = 0; i < before.size(); ++i) {
            const Rotor* rotor = heli->getRotors()[i];
            EXPECT_NEAR(rotor->getRotation(), before[i] - rotor->speed, 0.01f * rotor->speed) << i;
        }
    }
}

TEST_F(AirplaneTest, ExitPointMakesTheAircraftLeaveInsteadOfLanding) {
    Runway* exit = runway(3, "exit-point", 1100, 300, 0);
    Airplane* a = plane("airliner-small", 1000, 300, 0, 3);
    a->addLandingSequence(exit);
    a->land();
    EXPECT_EQ(a->status, EXITING);
    EXPECT_EQ(a->getParent(), game->cruisingPlanesNode);
    EXPECT_EQ(a->altitudePhase, Airplane::CRUISING);
    // It is allowed off the screen and leaves it.
    flyUntil(
        a, [&] { return a->status == REMOVED; }, 20.0f);
    EXPECT_TRUE(a->hasLeftScreen);
    EXPECT_GT(a->getPositionX(), worldtest::kScreenWidth);
}

TEST_F(AirplaneTest, PlanesWobbleAfterTouchdownOnFrozenRunways) {
    Runway* strip = runway(1, "runway", 300, 300, 180);
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        game->frozenRunways = frozen;
        Airplane* a = plane("airliner-small", 300, 300, 0, 1);
        a->addLandingSequence(strip);
        a->land();
        flyUntil(a, [&] { return a->altitudePhase == Airplane::TOUCHED_DOWN; });
        EXPECT_EQ(a->wobbling, frozen);
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 50; ++i) {
            a->update(kFrame);
            low = std::min(low, a->textureContainer->getRotation());
            high = std::max(high, a->textureContainer->getRotation());
        }
        // The body rocks by up to 0.2 radians (11.5 degrees) either way of its heading.
        if (frozen)
            EXPECT_GT(high - low, 5.0f);
        else
            EXPECT_LT(high - low, 0.01f);
        EXPECT_FLOAT_EQ(a->getRotation(), 0.0f);
    }
}

TEST_F(AirplaneTest, TurnsItsBodyAndShadowNotItself) {
    Airplane* a = plane("airliner-small", 500, 300, 0);
    a->rotate(kPi / 2);
    EXPECT_FLOAT_EQ(a->heading, kPi / 2);
    EXPECT_FLOAT_EQ(a->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(a->textureContainer->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(a->getShadow()->getRotation(), 90.0f);
    a->rotate(kPi);  // wraps into [-pi, pi]
    EXPECT_NEAR(a->heading, -kPi / 2, 1e-5f);
    EXPECT_NEAR(a->textureContainer->getRotation(), -90.0f, 1e-3f);
}

TEST_F(AirplaneTest, PickUpFlashFadesInAndOutAndLeaves) {
    Airplane* a = plane("airliner-small");
    const size_t before = a->getChildrenCount();
    a->addSelectedEffect();
    ASSERT_EQ(a->getChildrenCount(), before + 1);
    engine::Node* flash = a->getChildren().back();
    EXPECT_FLOAT_EQ(flash->getScale(), 1.5f);
    EXPECT_EQ(flash->getOpacity(), 0);
    step(0.0f);
    step(0.1f);
    EXPECT_NEAR(flash->getOpacity(), 200, 2);
    for (int i = 0; i < 4; ++i) step(0.2f);
    EXPECT_EQ(a->getChildrenCount(), before);
}

}  // namespace
