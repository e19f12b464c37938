// Runways, helipads and exit points: "type" and "pos", exit point placement, chase lights with
// related aircraft, opening and closing, touchdown points of a turned airport.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldTestSupport.h"
#include "data/GameColors.h"
#include "world/Runway.h"

using engine::Value;
using worldtest::dict;

namespace {

// Builds runways, helipads and exit points from dictionaries and checks the geometry, markings and
// state that result. The tests then drive them directly: updateRelatedObjects counts guided
// aircraft and switches the chase lights, update advances the chase or the exit point's fade, and
// closeRunway and resetRunway shut and reopen the strip. Creation also writes the aircraft colour
// into the shared GameGlobals::RUNWAY_COLOR under the runway's id. Angles enter in degrees and are
// kept in radians, while node rotation stays in degrees.
constexpr float kPi = 3.1415927f;

class RunwayTest : public worldtest::WorldTest {
protected:
    // Fills in whatever the test left out, working on its own copy of the map. The default id 1 is
    // why tests look at RUNWAY_COLOR[1]. "type" is not filled in, so a test that omits it gets an
    // exit point. The airport scale is fixed at 1; a test of scaling has to call createRunway
    // itself.
    Runway* make(engine::ValueMap d) {
        if (!d.count("id")) d["id"] = Value(1);
        if (!d.count("color")) d["color"] = Value("RED");
        if (!d.count("pos")) d["pos"] = Value("0,100,40");
        return Runway::createRunway(d, "", 1.0f);
    }
    // The colours of the four chase lights in tag order.
    static std::vector<engine::Color3B> lights(Runway* runway) {
        std::vector<engine::Color3B> out(4);
        // Indexing by tag makes the result independent of the order of the children. A tag outside
        // 0 to 3 makes at() throw instead of writing out of bounds.
        for (engine::Node* light : runway->lightsNode->getChildren())
            out.at(light->getTag()) = light->getColor();
        return out;
    }
};

// The match is exact, including case: "Helipad" and "EXIT-POINT" both fall through to RUNWAY, as
// does an unknown word. Only a missing key, not an unknown value, gives an exit point.
TEST_F(RunwayTest, TypeTextSelectsHelipadExitPointOrRunway) {
    struct Case {
        const char* type;  // null: key absent
        int expected;
    };
    const std::vector<Case> cases = {
        {nullptr, Runway::EXIT_POINT},
        {"helipad", Runway::HELIPAD},
        {"exit-point", Runway::EXIT_POINT},
        {"runway", Runway::RUNWAY},
        {"Helipad", Runway::RUNWAY},
        {"EXIT-POINT", Runway::RUNWAY},
        {"", Runway::RUNWAY},
        {"strip", Runway::RUNWAY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "(absent)");
        engine::ValueMap d;
        if (c.type) d["type"] = Value(c.type);
        EXPECT_EQ(make(d)->runwayType, c.expected);
    }
}

TEST_F(RunwayTest, PosGivesTouchdownOffsetAndLandingCircle) {
    Runway* runway = make(dict({{"type", Value("runway")},
                                {"pos", Value("0,100,40")},
                                {"runwayAngle", Value(90)},
                                {"landingTolerance", Value(45)}}));
    // The first two numbers of "pos" are x and y from the airport's centre, kept as distance and
    // angle: (0, 100) becomes 100 at a quarter turn. The third is the landing radius, stored
    // squared as well.
    EXPECT_FLOAT_EQ(runway->offsetDistance, 100.0f);
    EXPECT_FLOAT_EQ(runway->offsetAngle, kPi / 2);
    EXPECT_FLOAT_EQ(runway->landingRadius, 40.0f);
    EXPECT_FLOAT_EQ(runway->landingRadiusSquared, 1600.0f);
    EXPECT_FLOAT_EQ(runway->baseRunwayAngle, 90.0f * kPi / 180.0f);
    EXPECT_FLOAT_EQ(runway->runwayAngle, runway->baseRunwayAngle);
    EXPECT_FLOAT_EQ(runway->landingTolerance, 45.0f * kPi / 180.0f);
    EXPECT_FLOAT_EQ(runway->runwayDistance, 100.0f);
    EXPECT_EQ(GameGlobals::RUNWAY_COLOR[1], GameColors::get("RED"));
    // The markings stand at the touchdown offset, turned to the axis.
    EXPECT_NEAR(runway->lightsContainer->getPositionX(), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(runway->lightsContainer->getPositionY(), 100.0f);
    EXPECT_FLOAT_EQ(runway->lightsContainer->getRotation(), 90.0f);

    // The airport's scale multiplies "pos".
    engine::ValueMap d = dict({{"id", Value(4)},
                               {"color", Value("BLUE")},
                               {"type", Value("helipad")},
                               {"pos", Value("30,40,10")}});
    // The offset (30, 40) is 50 long, and scale 2 makes it 100. The radius goes from 10 to 20 in
    // the same way.
    Runway* scaled = Runway::createRunway(d, "", 2.0f);
    EXPECT_FLOAT_EQ(scaled->offsetDistance, 100.0f);
    EXPECT_FLOAT_EQ(scaled->landingRadius, 20.0f);
}

TEST_F(RunwayTest, RunwayLightsKeysShapeTheMarkings) {
    worldtest::addSolidFrame("custom/lines.png", 50, 10);
    worldtest::addSolidFrame("custom/long.png", 80, 10);
    worldtest::addSolidFrame("custom/x.png", 8, 8);
    worldtest::addSolidFrame("custom/big-x.png", 12, 12);
    worldtest::addSolidFrame("custom/x-bg.png", 14, 14);
    worldtest::addSolidFrame("custom/h.png", 6, 6);
    worldtest::addSolidFrame("custom/dir-bg.png", 30, 12);
    for (int i = 1; i <= 4; ++i)
        worldtest::addSolidFrame("custom/" + std::to_string(i) + ".png", 5, 5);

    // "graphics" names the folder that the short name "long" is looked up in, giving
    // custom/long.png. The values of "x", "x-bg" and "direction-lights-bg" are full frame names.
    Runway* custom = make(
        dict({{"type", Value("runway")},
              {"runway-lights", Value(dict({{"graphics", Value("custom")},
                                            {"lines", Value("long")},
                                            {"length", Value(150)},
                                            {"x", Value("custom/big-x.png")},
                                            {"x-bg", Value("custom/x-bg.png")},
                                            {"direction-lights-bg", Value("custom/dir-bg.png")},
                                            {"alpha-2", Value(40)},
                                            {"scaleX", Value(2)},
                                            {"scaleY", Value(0.5)},
                                            {"color", Value("BLUE")}}))}}));
    ASSERT_NE(custom->linesSprite, nullptr);
    // 80 is the width of long.png; the folder's default lines.png would give 50.
    EXPECT_EQ(custom->linesSprite->getContentSize().width, 80.0f);
    // The scale is 150 / 100. The frame's own width does not enter, since 150 / 80 would give
    // 1.875.
    EXPECT_FLOAT_EQ(custom->linesSprite->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(custom->linesSprite->getPositionX(), 15.0f);
    EXPECT_EQ(custom->linesSprite->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    ASSERT_NE(custom->closedSprite, nullptr);
    EXPECT_EQ(custom->closedSprite->getContentSize().width, 12.0f);
    ASSERT_NE(custom->closedBg, nullptr);
    ASSERT_NE(custom->directionLightsBg, nullptr);
    EXPECT_FLOAT_EQ(custom->directionLightsBg->getPositionX(), -5.0f);
    // The keys count from one and the tags from zero, so "alpha-2" dims the light with tag 1 and
    // leaves tag 0 opaque.
    EXPECT_EQ(custom->lightsNode->getChildByTag(1)->getOpacity(), 40);
    EXPECT_EQ(custom->lightsNode->getChildByTag(0)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(custom->lightsContainer->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(custom->lightsContainer->getScaleY(), 0.5f);
    // The markings' colour comes from the lights' own "color"; the aircraft colour stays.
    EXPECT_EQ(custom->linesSprite->getColor(), GameColors::get("BLUE"));
    EXPECT_EQ(GameGlobals::RUNWAY_COLOR[1], GameColors::get("RED"));

    // Uses the same folder, which does hold an x.png, so the closed mark is absent because of
    // "no-close-img" and not for want of a frame. These lights have no "color" of their own and
    // take the aircraft colour, red.
    Runway* pad = make(dict({{"type", Value("helipad")},
                             {"runway-lights", Value(dict({{"graphics", Value("custom")},
                                                           {"no-close-img", Value(true)},
                                                           {"alpha-h", Value(90)},
                                                           {"scale", Value(3)},
                                                           {"scaleX", Value(2)}}))}}));
    EXPECT_EQ(pad->closedSprite, nullptr);
    ASSERT_NE(pad->helipadMark, nullptr);
    EXPECT_EQ(pad->helipadMark->getOpacity(), 90);
    EXPECT_EQ(pad->helipadMark->getColor(), GameColors::get("RED"));
    EXPECT_FLOAT_EQ(pad->lightsContainer->getScaleX(), 3.0f);  // "scale" wins
    EXPECT_FLOAT_EQ(pad->lightsContainer->getScaleY(), 3.0f);
    // Closing a runway without a closed mark only hides its lights.
    pad->closeRunway(Runway::TAXIING);
    EXPECT_FALSE(pad->lightsNode->isVisible());
    // The H is hidden along with the lights, although it has its own opacity and sprite.
    EXPECT_FALSE(pad->helipadMark->isVisible());
}

// With two numbers the radius is missing and reads as 0, but the offset is still used: the square
// root of 10 * 10 + 20 * 20 is that of 500. The message on stderr names the key at fault.
TEST_F(RunwayTest, ShortPosIsReportedAndReadsAsZero) {
    testing::internal::CaptureStderr();
    Runway* runway = make(dict({{"type", Value("runway")}, {"pos", Value("10,20")}}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"pos\""), std::string::npos) << err;
    EXPECT_FLOAT_EQ(runway->landingRadius, 0.0f);
    EXPECT_FLOAT_EQ(runway->offsetDistance, std::sqrt(500.0f));
}

TEST_F(RunwayTest, ExitPointLiesOnTheScreenFractionAndPointsOutwards) {
    Runway* exit = make(dict({{"x", Value(1)}, {"y", Value(0.5)}}));
    ASSERT_TRUE(exit->isExitPoint());
    // Exit points are measured from the middle of the screen. The fraction (1, 0.5) is the right
    // edge at half height, 568 from the centre of a screen 1136 wide.
    EXPECT_FLOAT_EQ(exit->offsetDistance, 568.0f);
    EXPECT_FLOAT_EQ(exit->offsetAngle, 0.0f);
    EXPECT_NEAR(exit->runwayAngle, kPi, 1e-6);  // aircraft leave moving right, along -u
    // make() supplied a "pos" with radius 40, but an exit point does not take its landing circle
    // from there.
    EXPECT_FLOAT_EQ(exit->landingRadius, 60.0f);
    EXPECT_FLOAT_EQ(exit->exitAlpha, 100.0f);

    // The usable screen shrinks by the inset on both sides: 1036 x 540 at step 2.
    setInsetStep(2);
    Runway* inset = make(dict({{"x", Value(1)}, {"y", Value(0.5)}}));
    EXPECT_FLOAT_EQ(inset->offsetDistance, 518.0f);
    // Back to the full screen, which the corner figures below rely on.
    setInsetStep(0);

    Runway* corner = make(dict({{"x", Value(0)}, {"y", Value(1)}, {"offsetX", Value(10)}}));
    const engine::Vec2 t = corner->getAbsolutePosition();
    // The top left corner is (-568, 320) from the centre, and "offsetX" shifts it right by 10. The
    // runway has no parent here, so its absolute position is just this offset.
    EXPECT_FLOAT_EQ(t.x, -558.0f);
    EXPECT_FLOAT_EQ(t.y, 320.0f);
}

TEST_F(RunwayTest, ChaseRunsWhileAnyRelatedAircraftIsGuided) {
    // The blink colour must differ from the runway's red, since the loop below finds the lit light
    // by its colour.
    Runway* runway =
        make(dict({{"type", Value("runway")},
                   {"runway-lights", Value(dict({{"blink-color", Value("YELLOW")}}))}}));
    const engine::Color3B light = GameColors::get("RED");
    const engine::Color3B blink = GameColors::get("YELLOW");
    ASSERT_EQ(runway->lightsNode->getChildrenCount(), 4u);

    runway->updateRelatedObjects(+1);
    runway->updateRelatedObjects(+1);
    // Two aircraft selected and one released leaves a count of 1, so the chase keeps running.
    runway->updateRelatedObjects(-1);
    EXPECT_TRUE(runway->lightsOn);
    // One chase step every 0.2 s: the light runs 1, 2, 3 and then two dark steps.
    std::vector<int> lit;
    // Each frame is slightly longer than one chase step, and six frames make 1.26 s, short of
    // seven steps, so each frame moves the chase once. -1 stands for a dark step. Light 0 comes up
    // last, which makes a full round six steps long.
    for (int frame = 0; frame < 6; ++frame) {
        runway->update(0.21f);
        const auto colors = lights(runway);
        int index = -1;
        for (int i = 0; i < 4; ++i)
            if (colors[i] == blink) index = i;
        lit.push_back(index);
    }
    EXPECT_EQ(lit, (std::vector<int>{1, 2, 3, -1, -1, 0}));

    // The count reaches 0. Switching off also repaints all four lights, so none is left in the
    // blink colour.
    runway->updateRelatedObjects(-1);
    EXPECT_FALSE(runway->lightsOn);
    EXPECT_EQ(lights(runway), std::vector<engine::Color3B>(4, light));
    // The count never goes below zero: one more selection starts the chase again.
    runway->updateRelatedObjects(-1);
    // If the count could drop to -1, this call would only bring it back to 0 and the lights would
    // stay dark.
    runway->updateRelatedObjects(+1);
    EXPECT_TRUE(runway->lightsOn);
}

// Closing an already closed runway is ignored, so the later NO_REASON does not overwrite TAXIING.
// Closing also zeroes the count of related aircraft.
TEST_F(RunwayTest, ClosingTwiceKeepsTheFirstReasonAndStopsTheChase) {
    Runway* runway = make(dict({{"type", Value("runway")}}));
    runway->updateRelatedObjects(+1);
    runway->closeRunway(Runway::TAXIING);
    runway->closeRunway(Runway::NO_REASON);
    EXPECT_TRUE(runway->isClose());
    EXPECT_EQ(runway->closeReason, Runway::TAXIING);
    EXPECT_EQ(runway->relatedObjects, 0);
    EXPECT_TRUE(runway->closedSprite->isVisible());
    EXPECT_FALSE(runway->lightsNode->isVisible());
    // A closed runway does not start its chase.
    runway->switchLightsOff();
    // Called directly, without going through the count, to show that the refusal sits in
    // switchLightsOn itself.
    runway->switchLightsOn();
    EXPECT_FALSE(runway->lightsOn);

    runway->setTaxiPlane(true);
    // Resetting undoes the whole closure at once: the reason, the taxiing flag and the visibility
    // of both the mark and the lights.
    runway->resetRunway();
    EXPECT_TRUE(runway->isOpen());
    EXPECT_EQ(runway->closeReason, Runway::NO_REASON);
    EXPECT_FALSE(runway->hasTaxiPlane());
    EXPECT_FALSE(runway->closedSprite->isVisible());
    EXPECT_TRUE(runway->lightsNode->isVisible());
}

TEST_F(RunwayTest, TouchdownPointTurnsWithTheAirport) {
    engine::Node* airport = engine::Node::create();
    airport->setPosition(500, 300);
    Runway* runway = make(dict({{"type", Value("runway")}, {"pos", Value("100,0,40")}}));
    airport->addChild(runway);
    EXPECT_EQ(runway->getAbsolutePosition(), engine::Vec2(600, 300));
    // A quarter turn clockwise takes the offset (100, 0) to (0, -100), so the point lands on (500,
    // 200).
    airport->setRotation(90);  // clockwise: offset angle 0 moves below the airport
    const engine::Vec2 t = runway->getAbsolutePosition();
    EXPECT_NEAR(t.x, 500.0f, 1e-3);
    EXPECT_NEAR(t.y, 200.0f, 1e-3);
    airport->setScale(2.0f);  // the scale is not applied
    EXPECT_NEAR(runway->getAbsolutePosition().y, 200.0f, 1e-3);

    runway->takeOffOffset = 10;
    // The start lies takeOffOffset plus the extra distance, 10 + 5, along the given direction from
    // the touchdown point: 500 + 15. The direction is taken as it is and not turned with the
    // airport, which would have changed y.
    const engine::Vec2 start = runway->getTakeOffPosition(engine::Vec2(1, 0), 5);
    EXPECT_NEAR(start.x, 515.0f, 1e-3);
    EXPECT_NEAR(start.y, 200.0f, 1e-3);
}

// The steps share one exit point, so each fade starts from the opacity the one before it ended on.
// Reordering them would change what is tested. Opacity is a whole number, so a fade that rounds at
// every frame could stall short of its target; the differing frame times guard against that.
TEST_F(RunwayTest, ExitPointFadesToExactlyItsTargetOpacity) {
    Runway* exit = make(dict({{"x", Value(0.5)}, {"y", Value(0)}}));
    struct Step {
        bool lightsOn;
        float dt;  // seconds per frame, for 2 s
        int opacity;
    } steps[] = {
        {false, 1.0f / 60.0f, 100},  // idle
        {true, 1.0f / 60.0f, 255},   // lit: all the way, not a few steps short
        {false, 1.0f / 30.0f, 100},
        {true, 1.0f, 255},  // a frame longer than the fade lands on the target
        {false, 1.0f / 120.0f, 100},
    };
    for (const Step& s : steps) {
        if (s.lightsOn)
            exit->switchLightsOn();
        else
            exit->switchLightsOff();
        // Read after the switch, so the comparison covers only the changes made by update.
        int previous = exit->lightsContainer->getOpacity();
        // With a frame of 1 s this loop runs just twice, so the fade has to stop at the target
        // without overshooting.
        for (float t = 0.0f; t < 2.0f; t += s.dt) {
            exit->update(s.dt);
            // On its way it moves towards the target only.
            const int now = exit->lightsContainer->getOpacity();
            EXPECT_TRUE(s.lightsOn ? now >= previous : now <= previous) << now;
            previous = now;
        }
        EXPECT_EQ(exit->lightsContainer->getOpacity(), s.opacity) << s.dt;
    }
}

}  // namespace
