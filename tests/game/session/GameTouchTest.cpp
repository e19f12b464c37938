// Touches on the in-play layer, sent through the engine's event dispatcher: which aircraft or
// path end a finger picks, several fingers at once, and the landing decision.
#include <algorithm>
#include <cmath>

#include "GameTestSupport.h"
#include "data/GameStatistics.h"
#include "session/GameDraw.h"
#include "world/Airport.h"
#include "world/Runway.h"

namespace gametest {
namespace {

class GameTouch : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_NE(start(LEVEL_PLAIN), nullptr);
    }

    // The path a touch draws, or null.
    static PathControl::Path* pathOf(int touchId) {
        return PathControl::Path::findPathWithTouchId(touchId);
    }

    // The object id whose path touch `touchId` draws, or 0.
    static std::int64_t pickedBy(int touchId) {
        const PathControl::Path* path = pathOf(touchId);
        return path ? path->objectId : 0;
    }
};

TEST_F(GameTouch, OffsetsAreTruncatedBeforeTheyAreComparedWithTheTouchRadius) {
    Airplane* plane = addAircraft("airliner-medium", 400.0f, 400.0f);
    ASSERT_NE(plane, nullptr);
    plane->touchRadius = 31.5f;
    struct Case {
        float dx;
        bool picked;
    } cases[] = {{31.9f, true}, {-31.9f, true}, {32.0f, false}};
    for (const Case& c : cases) {
        PathControl::Path::clearPathList();
        touchBegan(0, engine::Vec2(400.0f + c.dx, 400.0f));
        EXPECT_EQ(pickedBy(0) == plane->objectId, c.picked) << c.dx;
        if (c.picked) {
            EXPECT_FLOAT_EQ(pathOf(0)->offset.x, c.dx > 0 ? 31.0f : -31.0f);
        }
        touchEnded(0, engine::Vec2(400.0f + c.dx, 400.0f));
    }
}

TEST_F(GameTouch, TheNearestAircraftWinsAndAtEqualDistanceTheEarlierOne) {
    Airplane* far = addAircraft("airliner-medium", 300.0f, 300.0f);
    Airplane* near = addAircraft("airliner-medium", 330.0f, 300.0f);
    Airplane* twin = addAircraft("airliner-medium", 310.0f, 320.0f);
    ASSERT_TRUE(far && near && twin);
    touchBegan(0, engine::Vec2(318.0f, 300.0f));  // 18 from far, 12 from near, 21.5 from twin
    EXPECT_EQ(pickedBy(0), near->objectId);
    touchEnded(0, engine::Vec2(318.0f, 300.0f));
    PathControl::Path::clearPathList();
    // 10 from far and 10 from twin: far is earlier in the list.
    far->setPosition(300.0f, 300.0f);
    twin->setPosition(300.0f, 320.0f);
    near->setPosition(600.0f, 600.0f);
    touchBegan(2, engine::Vec2(300.0f, 310.0f));
    EXPECT_EQ(pickedBy(2), far->objectId);
}

TEST_F(GameTouch, APathEndNearerThanAnyAircraftContinuesThatPathWithTheFingersOffset) {
    Airplane* plane = addAircraft("airliner-medium", 300.0f, 300.0f);
    Airplane* other = addAircraft("airliner-medium", 520.0f, 300.0f);
    ASSERT_TRUE(plane && other);
    touchBegan(0, engine::Vec2(300.0f, 300.0f));
    for (float x = 340.0f; x <= 500.0f; x += 40.0f) touchMoved(0, engine::Vec2(x, 300.0f));
    touchEnded(0, engine::Vec2(500.0f, 300.0f));
    ASSERT_EQ(PathControl::Path::size(), 1);
    PathControl::Path* path = PathControl::Path::at(0);
    const PathControl::Point end = path->getLastInputPoint();
    // 6 from the path end, 14 from the other aircraft.
    touchBegan(3, engine::Vec2(end.x + 6.0f, end.y));
    EXPECT_EQ(PathControl::Path::size(), 1);
    EXPECT_EQ(pathOf(3), path);
    EXPECT_TRUE(path->getTouchActive());
    EXPECT_FLOAT_EQ(path->offset.x, 6.0f);
    EXPECT_FLOAT_EQ(path->offset.y, 0.0f);
}

TEST_F(GameTouch, ATouchTakesTheNearestAircraftThatCanBeSteered) {
    // Beside each aircraft that cannot be steered stands a flying one a little further away:
    // the touch takes the flying one; alone, the other is never picked.
    const GameObjStatus notSteerable[] = {LANDING, CRASHED, FALLING, EXITING};
    for (GameObjStatus status : notSteerable) {
        PathControl::Path::clearPathList();
        for (const auto& object : game->objects) object->status = REMOVED;
        game->cleanObjectsArray();
        Airplane* other = addAircraft("airliner-medium", 300.0f, 300.0f);
        Airplane* flying = addAircraft("airliner-medium", 320.0f, 300.0f);
        ASSERT_TRUE(other && flying);
        other->status = status;
        touchBegan(0, engine::Vec2(302.0f, 300.0f));
        EXPECT_EQ(pickedBy(0), flying->objectId) << status;
        EXPECT_EQ(PathControl::Path::size(), 1) << status;
        touchEnded(0, engine::Vec2(302.0f, 300.0f));

        flying->setPosition(600.0f, 500.0f);
        PathControl::Path::clearPathList();
        touchBegan(1, engine::Vec2(302.0f, 300.0f));
        EXPECT_EQ(PathControl::Path::size(), 0) << status;
        touchEnded(1, engine::Vec2(302.0f, 300.0f));
    }
}

TEST_F(GameTouch, TwoFingersDrawTwoPathsAtOnceAndTouchesOutsidePlayAreIgnored) {
    Airplane* a = addAircraft("airliner-medium", 250.0f, 250.0f);
    Airplane* b = addAircraft("airliner-medium", 700.0f, 450.0f);
    ASSERT_TRUE(a && b);
    touchBegan(0, engine::Vec2(250.0f, 250.0f));
    touchBegan(5, engine::Vec2(700.0f, 450.0f));
    for (int i = 1; i <= 4; ++i) {
        touchMoved(0, engine::Vec2(250.0f + 40.0f * i, 250.0f));
        touchMoved(5, engine::Vec2(700.0f - 40.0f * i, 450.0f));
    }
    ASSERT_EQ(pickedBy(0), a->objectId);
    ASSERT_EQ(pickedBy(5), b->objectId);
    EXPECT_GE(pathOf(0)->inputCount, 3);
    EXPECT_GE(pathOf(5)->inputCount, 3);
    EXPECT_GT(pathOf(0)->getLastInputPoint().x, 300.0f);
    EXPECT_LT(pathOf(5)->getLastInputPoint().x, 650.0f);

    // Paused: a finger that moves draws nothing, and a new one picks nothing.
    game->pauseGame();
    const int before = pathOf(0)->inputCount;
    touchMoved(0, engine::Vec2(450.0f, 250.0f));
    EXPECT_EQ(pathOf(0)->inputCount, before);
    touchBegan(7, engine::Vec2(450.0f, 250.0f));
    EXPECT_EQ(pathOf(7), nullptr);
}

TEST_F(GameTouch, AFingerThatLiftsWhilePausedLetsGoOfItsPathAndNoLaterTouchExtendsIt) {
    using Code = engine::EventTouch::EventCode;
    // No pause screen over the field: every touch reaches the game.
    Screens::table().pauseLayer = nullptr;
    for (Code lift : {Code::Ended, Code::Cancelled}) {
        PathControl::Path::clearPathList();
        for (const auto& object : game->objects) object->status = REMOVED;
        game->cleanObjectsArray();
        Airplane* plane = addAircraft("airliner-medium", 250.0f, 250.0f);
        ASSERT_NE(plane, nullptr);
        touchBegan(0, engine::Vec2(250.0f, 250.0f));
        for (int i = 1; i <= 4; ++i) touchMoved(0, engine::Vec2(250.0f + 40.0f * i, 250.0f));
        ASSERT_EQ(PathControl::Path::size(), 1);
        PathControl::Path* path = PathControl::Path::at(0);
        const int drawn = path->inputCount;
        const PathControl::Point end = path->getLastInputPoint();

        game->pauseGame();
        touch(lift, 0, engine::Vec2(410.0f, 250.0f));
        // The path stays as drawn, bound to no touch.
        ASSERT_EQ(PathControl::Path::size(), 1);
        EXPECT_FALSE(path->getTouchActive());
        EXPECT_EQ(pathOf(0), nullptr);
        EXPECT_EQ(path->inputCount, drawn);
        game->resumeGame();

        // The next drag with the same id (the mouse is always 0), over empty field, draws
        // nothing and leaves the old path as it was.
        touchBegan(0, engine::Vec2(700.0f, 500.0f));
        touchMoved(0, engine::Vec2(740.0f, 500.0f));
        touchMoved(0, engine::Vec2(780.0f, 500.0f));
        touchEnded(0, engine::Vec2(780.0f, 500.0f));
        EXPECT_EQ(PathControl::Path::size(), 1);
        EXPECT_EQ(path->inputCount, drawn);
        EXPECT_FLOAT_EQ(path->getLastInputPoint().x, end.x);
    }
}

class GameLanding : public GameTouch {
protected:
    // An aircraft of `model` over the touchdown point of the runway `runwayId`, in its landing
    // sequence, heading along the approach, with a path of `points` input points ahead.
    Airplane* approach(const std::string& model, int runwayId, int points,
                       PathControl::Path** pathOut) {
        Runway* runway = game->getRunwayWithId(runwayId);
        if (!runway) return nullptr;
        const engine::Vec2 touchdown = runway->getAbsolutePosition();
        // The heading whose vector points against the approach axis.
        const float heading = -(runway->runwayAngle + 3.1415927f);
        Airplane* aircraft = addAircraft(model, touchdown.x, touchdown.y, heading, runwayId);
        if (!aircraft) return nullptr;
        aircraft->addLandingSequence(runway);
        PathControl::Path* path =
            PathControl::Path::create(0, aircraft->objectId, {}, aircraft->pathFrontalDistance,
                                      aircraft->pathRearDistance, game->pathLimits);
        const PathControl::Point q(touchdown.x, touchdown.y);
        for (int i = 0; i < points; ++i)
            path->forceInputPoint(
                PathControl::Point(touchdown.x - 40.0f * static_cast<float>(i), touchdown.y), q);
        path->setTouchActive(false);
        *pathOut = path;
        return aircraft;
    }
};

TEST_F(GameLanding, APlaneThreeCurvesOutDoesNotLandAndOneCloserDoes) {
    PathControl::Path* path = nullptr;
    Airplane* plane = approach("airliner-medium", 1, 9, &path);
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(plane->isInAirportRange());
    ASSERT_TRUE(plane->hasLandingVector());
    ASSERT_GE(path->getInputPointsToEnd(), 3);
    game->checkLand(plane, path);
    EXPECT_EQ(plane->status, FLYING);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 0);

    PathControl::Path* shorter = nullptr;
    Airplane* closer = approach("airliner-medium", 1, 2, &shorter);
    ASSERT_NE(closer, nullptr);
    ASSERT_LT(shorter->getInputPointsToEnd(), 3);
    ASSERT_GE(shorter->getInputPointsToEnd(), 1);
    game->checkLand(closer, shorter);
    EXPECT_EQ(closer->status, LANDING);
    EXPECT_FALSE(shorter->draw());
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 1);
    EXPECT_EQ(game->labelsNode->getChildrenCount(), 1u);
}

TEST_F(GameLanding, AHelicopterLandsAsSoonAsItIsInRange) {
    PathControl::Path* path = nullptr;
    Airplane* heli = approach("heli-light", 3, 9, &path);
    ASSERT_NE(heli, nullptr);
    ASSERT_TRUE(heli->isInAirportRange());
    ASSERT_GE(path->getInputPointsToEnd(), 3);
    game->checkLand(heli, path);
    EXPECT_EQ(heli->status, LANDING);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 1);
}

TEST_F(GameLanding, AHelicopterPickedUpOnItsPadCentreLandsThereAndNeverLosesItsWay) {
    Runway* pad = game->getRunwayWithId(3);
    ASSERT_NE(pad, nullptr);
    const engine::Vec2 centre = pad->getAbsolutePosition();
    Airplane* heli = addAircraft("heli-light", centre.x, centre.y, 0.0f, 3);
    ASSERT_NE(heli, nullptr);
    // The airport forces its approach to the very point the helicopter stands on.
    touchBegan(0, centre);
    touchMoved(0, centre + engine::Vec2(8.0f, 0.0f));
    touchEnded(0, centre + engine::Vec2(8.0f, 0.0f));
    ASSERT_EQ(heli->landingState, Airplane::LANDING_SEQUENCE);
    for (int frame = 0; frame < 120 && heli->status != REMOVED; ++frame) {
        game->update(FRAME);
        const engine::Vec2 at = heli->getPosition();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << frame;
        ASSERT_TRUE(std::isfinite(heli->direction.x) && std::isfinite(heli->direction.y)) << frame;
        ASSERT_TRUE(std::isfinite(heli->heading)) << frame;
    }
    EXPECT_NE(heli->status, FLYING);
    EXPECT_LT(heli->getPosition().distance(centre), pad->landingRadius);
}

// A plane led into its runway along the approach, with the roll-out points the airport adds:
// the landing counts once, at the moment it lands; it rolls on to the runway's end, fades there
// and leaves the field once.
TEST_F(GameLanding, ALandedPlaneRollsToTheRunwayEndAndIsRemovedOnce) {
    game->controller->incomingLines.clear();  // no other traffic
    game->controller->takeOffEnabled = false;
    Runway* runway = game->getRunwayWithId(1);
    ASSERT_NE(runway, nullptr);
    const engine::Vec2 touchdown = runway->getAbsolutePosition();
    const engine::Vec2 u(std::cos(runway->runwayAngle), std::sin(runway->runwayAngle));
    const engine::Vec2 end = touchdown - u * runway->runwayDistance;
    const engine::Vec2 from = touchdown + u * 150.0f;
    Airplane* plane =
        addAircraft("airliner-medium", from.x, from.y, -(runway->runwayAngle + 3.1415927f), 1);
    ASSERT_NE(plane, nullptr);
    engine::RefPtr<Airplane> keep(plane);
    plane->addLandingSequence(runway);
    PathControl::Path* path =
        PathControl::Path::create(0, plane->objectId, {}, plane->pathFrontalDistance,
                                  plane->pathRearDistance, game->pathLimits);
    const PathControl::Point at(from.x, from.y);
    for (const engine::Vec2& p : {from - u * 60.0f, touchdown - u * runway->landingRadius, end})
        path->forceInputPoint(PathControl::Point(p.x, p.y), at);
    path->setTouchActive(false);

    int landedAt = -1;
    float closest = 1e9f;
    int frame = 0;
    auto inPlay = [&] {
        return std::any_of(game->objects.begin(), game->objects.end(),
                           [&](const auto& o) { return o.get() == plane; });
    };
    for (; frame < 60 * 20 && inPlay(); ++frame) {
        step(0.0f);
        if (landedAt < 0 && plane->status == LANDING) {
            landedAt = frame;
            EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 1);
            EXPECT_EQ(game->labelsNode->getChildrenCount(), 1u);
        }
        closest = std::min(closest, (plane->getPosition() - end).length());
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_FALSE(inPlay());
    EXPECT_EQ(plane->getParent(), nullptr);
    EXPECT_LE(closest, Airplane::SETTLE_REACH + 0.5f);
    // It rolled for a while after the landing counted: no vanishing a quarter down the runway.
    EXPECT_GT(frame - landedAt, 60 * 2);
    step(1.0f);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 1);
}

TEST_F(GameLanding, AnAircraftOutOfItsLandingSequenceNeverLandsHere) {
    Airplane* plane = addAircraft("airliner-medium", 300.0f, 300.0f);
    ASSERT_NE(plane, nullptr);
    PathControl::Path* path =
        PathControl::Path::create(0, plane->objectId, {}, 10.0f, 10.0f, game->pathLimits);
    game->checkLand(plane, path);  // an empty path: n < 0, but no landing sequence
    EXPECT_EQ(plane->status, FLYING);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The whole road from SDL: the mouse (touch 0) and a finger, pushed as real SDL events while
// the engine's application runs the level, draw two paths at the same time.
using GameTouchFromSdl = GameTest;

TEST_F(GameTouchFromSdl, TheMouseAndAFingerDrawTwoPathsAtOnce) {
    orv::AppScene::destroyAppScene();
    engine::Director::destroyInstance();  // the application makes its own view
    std::int64_t first = 0;
    std::int64_t second = 0;
    GameApplication app([&first, &second]() -> orv::AppLayer* {
        GameTest::useFixtureAssets();
        Game* game = Game::createGame(LEVEL_PLAIN, "");
        if (!game) return nullptr;
        game->scheduleOnce(
            [game, &first, &second](float) {
                first = GameTest::putAircraft(game, "airliner-medium", 300.0f, 300.0f)->objectId;
                second = GameTest::putAircraft(game, "airliner-medium", 650.0f, 420.0f)->objectId;
                engine::InputInjector::touchBegan(0, engine::Vec2(300.0f, 300.0f));
                engine::InputInjector::touchBegan(3, engine::Vec2(650.0f, 420.0f));
            },
            1.2f, "began");
        for (int step = 1; step <= 4; ++step) {
            const float dx = 40.0f * static_cast<float>(step);
            game->scheduleOnce(
                [dx](float) {
                    engine::InputInjector::touchMoved(0, engine::Vec2(300.0f + dx, 300.0f));
                    engine::InputInjector::touchMoved(3, engine::Vec2(650.0f - dx, 420.0f));
                },
                1.2f + 0.1f * static_cast<float>(step), "moved" + std::to_string(step));
        }
        game->scheduleOnce(
            [](float) {
                engine::InputInjector::touchEnded(0, engine::Vec2(460.0f, 300.0f));
                engine::InputInjector::touchEnded(3, engine::Vec2(490.0f, 420.0f));
            },
            1.8f, "ended");
        return game;
    });
    engine::ApplicationOptions options;
    options.backend = engine::BackendKind::Null;
    options.fixedDt = FRAME;
    options.maxFrames = 130;
    options.title = GameApplication::WINDOW_TITLE;
    ASSERT_EQ(engine::Application::getInstance()->run(app, options), 0);

    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    const PathControl::Path* a = nullptr;
    const PathControl::Path* b = nullptr;
    for (int i = 0; i < PathControl::Path::size(); ++i) {
        const PathControl::Path* path = PathControl::Path::at(i);
        if (path->objectId == first) a = path;
        if (path->objectId == second) b = path;
    }
    ASSERT_NE(a, nullptr) << "the mouse drew no path";
    ASSERT_NE(b, nullptr) << "the finger drew no path";
    EXPECT_GE(a->inputCount, 3);
    EXPECT_GE(b->inputCount, 3);
    EXPECT_FALSE(a->getTouchActive());  // both lifted
    EXPECT_FALSE(b->getTouchActive());
    EXPECT_GT(a->getLastInputPoint().x, 400.0f);
    EXPECT_LT(b->getLastInputPoint().x, 560.0f);
    PathControl::Path::clearPathList();
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A path drawn by touch from an aircraft into its runway's approach hands it to the airport,
// and the aircraft lands and is counted.
TEST_F(GameTouch, APathDrawnIntoTheApproachLandsTheAircraftAndCountsIt) {
    Runway* runway = game->getRunwayWithId(1);
    ASSERT_NE(runway, nullptr);
    const engine::Vec2 touchdown = runway->getAbsolutePosition();
    // The approach comes in against the runway's axis: start out along the axis.
    const engine::Vec2 axis(std::cos(runway->runwayAngle), std::sin(runway->runwayAngle));
    const engine::Vec2 start = touchdown + axis * 220.0f;
    Airplane* plane =
        addAircraft("airliner-medium", start.x, start.y, -(runway->runwayAngle + 3.1415927f), 1);
    ASSERT_NE(plane, nullptr);
    touchBegan(0, start);
    bool handedOver = false;
    for (int i = 1; i <= 11 && !handedOver; ++i) {
        touchMoved(0, start - axis * (20.0f * static_cast<float>(i)));
        handedOver = plane->landingState == Airplane::LANDING_SEQUENCE;
    }
    ASSERT_TRUE(handedOver) << "the airport did not take the approach";
    touchEnded(0, touchdown);
    for (int frame = 0; frame < 60 * 20 && plane->status == FLYING; ++frame) game->update(FRAME);
    EXPECT_EQ(plane->status, LANDING);
    EXPECT_EQ(game->getStatistics()->getPlanesLanded(), 1);
}

// The colour an aircraft wears along the touch flow: its runway's colour while it flies free,
// also along a path that does not reach the approach (whose end marker shows that colour); the
// neutral white once the airport has taken it into a landing sequence (no end marker then);
// the runway's colour again when the player picks it up anew.
TEST_F(GameTouch, AnAircraftWearsItsRunwayColourUntilTheAirportTakesItAndAgainWhenPickedUp) {
    Runway* runway = game->getRunwayWithId(1);
    ASSERT_NE(runway, nullptr);
    const engine::Color3B runwayColour = GameGlobals::RUNWAY_COLOR.at(1);
    ASSERT_NE(runwayColour, engine::Color3B::white());
    const engine::Vec2 touchdown = runway->getAbsolutePosition();
    const engine::Vec2 axis(std::cos(runway->runwayAngle), std::sin(runway->runwayAngle));
    const engine::Vec2 side(-axis.y, axis.x);
    const engine::Vec2 start = touchdown + axis * 220.0f;
    Airplane* plane =
        addAircraft("airliner-medium", start.x, start.y, -(runway->runwayAngle + 3.1415927f), 1);
    ASSERT_NE(plane, nullptr);
    auto colour = [plane] {
        engine::Node* layer = plane->textureContainer->getChildByName("color");
        return (layer ? layer : plane->textureContainer)->getDisplayedColor();
    };
    ASSERT_NE(game->pathsNode, nullptr);
    EXPECT_EQ(colour(), runwayColour);

    // A path off to the side: no approach, the runway colour stays, the path end shows it.
    touchBegan(0, start);
    for (int i = 1; i <= 6; ++i) touchMoved(0, start + side * (20.0f * static_cast<float>(i)));
    touchEnded(0, start + side * 120.0f);
    ASSERT_EQ(plane->landingState, 0);
    for (int frame = 0; frame < 30; ++frame) game->update(FRAME);
    EXPECT_EQ(colour(), runwayColour);
    game->pathsNode->drawContinuousPaths();
    EXPECT_EQ(game->pathsNode->getEndMarkerCount(), 1);

    // Picked up again and drawn into the approach: the airport takes it, it turns neutral.
    const engine::Vec2 at = plane->getPosition();
    touchBegan(0, at);
    bool handedOver = false;
    for (int i = 1; i <= 24 && !handedOver; ++i) {
        touchMoved(0, at + (touchdown - at) * (static_cast<float>(i) / 24.0f));
        handedOver = plane->landingState == Airplane::LANDING_SEQUENCE;
    }
    ASSERT_TRUE(handedOver) << "the airport did not take the approach";
    touchEnded(0, touchdown);
    EXPECT_EQ(colour(), engine::Color3B::white());
    game->update(FRAME);
    game->pathsNode->drawContinuousPaths();
    EXPECT_EQ(game->pathsNode->getEndMarkerCount(), 0);

    // Picked up once more: out of the sequence, in the runway colour again.
    touchBegan(0, plane->getPosition());
    EXPECT_EQ(plane->landingState, 0);
    EXPECT_EQ(colour(), runwayColour);
    touchEnded(0, plane->getPosition());
}

}  // namespace
}  // namespace gametest
