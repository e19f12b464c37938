// Incoming warnings on a running scene with the shipped sheets and aircraft catalogue: the
// entry point and heading on every edge, the placing inside the screen, the countdown in game
// time (paused, normal and double speed), the aircraft it sends in, and the fuel time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../menus/UiTestSupport.h"
#include "data/AppData.h"
#include "engine/core/Random.h"
#include "engine/scene/Label.h"
#include "frame/SafeArea.h"
#include "overlays/IncomingWarning.h"
#include "session/GameController.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"
#include "world/Runway.h"

using engine::Vec2;

namespace {

constexpr float kPi = 3.1415927f;

// The running game as warnings see it: runways by id, and the aircraft it was asked to create.
class TestGame : public GameContext, public GameController::Host {
public:
    Runway* getRunwayWithId(int runwayId) override {
        return runway && runway->getRunwayId() == runwayId ? runway : nullptr;
    }
    void addIncomingPlane(const GameController::IncomingData&, int,
                          const GameController::IncomingExtras&) override {}
    void addPlane(const GameObject::IncomingObjectData& data,
                  const GameController::IncomingExtras& extras) override {
        planes.push_back(data);
        planeExtras.push_back(extras);
    }
    bool addFriendlyIncomingPlane(const GameController::FriendlyIncomingPlane&,
                                  const GameController::AutoPlaneIncomingPoints&) override {
        return false;
    }
    bool requestTakeOffPlane(GameController::TakeOffPlane&) override { return false; }

    Runway* runway = nullptr;  // kept alive by the test
    std::vector<GameObject::IncomingObjectData> planes;
    std::vector<GameController::IncomingExtras> planeExtras;
};

class IncomingWarningTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "sprites-aldane.plist"));
        AppData::getInstance()->loadData();
        GameGlobals::resetGlobals();
        setSafeArea(0);
        engine::seedRandom(11);
    }
    void TearDown() override {
        SafeArea::destroyInstance();
        GameGlobals::resetGlobals();
        uitest::UiTest::TearDown();
    }
    static void setSafeArea(int step) {
        SafeArea::destroyInstance();
        SafeArea::getInstance()->updateSafeAreaValue(step);
    }
    static GameController::IncomingData entry(int edge, float s, float e) {
        GameController::IncomingData data;
        data.edge = edge;
        data.planeIndex = 0;
        data.planeId = kModel;
        data.position = s;
        data.inversePosition = e;
        return data;
    }
    // A started warning of kModel in the scene.
    IncomingWarning* start(const GameController::IncomingData& data, int runwayId = 1,
                           float duration = 2.0f) {
        IncomingWarning* warning = IncomingWarning::createIncomingPlaneWarning(kModel, USER, host);
        EXPECT_TRUE(warning);
        scene_->addChild(warning);
        warning->setRunwayId(runwayId);
        warning->calculateWarningPosition(data);
        warning->startIncomingWarning(duration);
        return warning;
    }
    static constexpr const char* kModel = "airliner-small";
    GameController::Host* host = nullptr;  // the game of the warnings start() makes, or none
};

// The heading points from the entry point to the target fraction of the opposite edge, in the
// clockwise convention (direction (cos h, -sin h)), inside the safe-area insets.
TEST_F(IncomingWarningTest, EntryPointAndHeadingOnEveryEdge) {
    for (int step : {0, 2}) {
        setSafeArea(step);
        const engine::Size inset = GameObject::getSafeAreaInset();
        const float sx = inset.width, sy = inset.height;
        const float w = 960.0f - 2 * sx, h = 640.0f - 2 * sy;
        struct Case {
            int edge;
            float s, e;
            Vec2 entry, target;
        };
        const Case cases[] = {
            {0, 0.5f, 0.5f, {sx + w * 0.5f, sy + h}, {sx + w * 0.5f, sy}},
            {0, 0.2f, 0.9f, {sx + w * 0.2f, sy + h}, {sx + w * 0.9f, sy}},
            {1, 0.3f, 0.7f, {sx + w * 0.3f, sy}, {sx + w * 0.7f, sy + h}},
            {2, 0.25f, 0.75f, {sx, sy + h * 0.25f}, {sx + w, sy + h * 0.75f}},
            {3, 0.8f, 0.2f, {sx + w, sy + h * 0.8f}, {sx, sy + h * 0.2f}},
            {3, 0.5f, 0.5f, {sx + w, sy + h * 0.5f}, {sx, sy + h * 0.5f}},
        };
        for (const Case& c : cases) {
            IncomingWarning* warning =
                IncomingWarning::createIncomingPlaneWarning(kModel, USER, nullptr);
            warning->calculateWarningPosition(entry(c.edge, c.s, c.e));
            EXPECT_EQ(warning->getEdge(), c.edge);
            EXPECT_NEAR(warning->getEntryPoint().x, c.entry.x, 1e-3) << c.edge << " " << c.s;
            EXPECT_NEAR(warning->getEntryPoint().y, c.entry.y, 1e-3) << c.edge << " " << c.s;
            const Vec2 course = (c.target - c.entry).getNormalized();
            EXPECT_NEAR(std::cos(warning->getHeading()), course.x, 1e-5) << c.edge << " " << c.s;
            EXPECT_NEAR(-std::sin(warning->getHeading()), course.y, 1e-5) << c.edge << " " << c.s;
        }
    }
    // Straight down from the middle of the top edge.
    IncomingWarning* top = IncomingWarning::createIncomingPlaneWarning(kModel, USER, nullptr);
    top->calculateWarningPosition(entry(0, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(top->getHeading(), kPi / 2);
}

TEST_F(IncomingWarningTest, BadgeStandsInsideTheEdgeAndClampsAtACorner) {
    // Middle of the top edge: r / 2 inwards, along the heading (down).
    IncomingWarning* top = start(entry(0, 0.5f, 0.5f));
    const engine::Size badge = top->getMarkerSprite()->getContentSize();
    const float a = badge.width * top->marginScale, b = badge.height * top->marginScale;
    const float r = std::sqrt(a * a + b * b);
    EXPECT_NEAR(top->getPosition().x, 480.0f, 1e-3);
    EXPECT_NEAR(top->getPosition().y, 640.0f - r / 2, 1e-3);
    EXPECT_FLOAT_EQ(top->getScale(), top->baseScale);
    EXPECT_EQ(top->getMarkerSprite()->getColor(), IncomingWarning::WARNING_COLOR);
    EXPECT_EQ(top->getAircraftSprite()->getColor(), IncomingWarning::WARNING_COLOR);
    EXPECT_FLOAT_EQ(top->getAircraftSprite()->getRotation(), 90.0f);
    const engine::Size body = top->getAircraftSprite()->getContentSize();
    ASSERT_GT(body.width, 0.0f);  // the model's frame is in the sheet
    EXPECT_FLOAT_EQ(top->getAircraftSprite()->getScale(),
                    0.75f * badge.width / std::max(body.width, body.height));

    // The top-left corner, heading straight down: without a safe area the badge is pulled in
    // so that it stays fully visible.
    IncomingWarning* corner = start(entry(0, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(corner->getPosition().x, a / 2);
    EXPECT_LE(corner->getPosition().y, 640.0f - b / 2);
    // The bottom-right corner heading left along the bottom edge.
    IncomingWarning* low = start(entry(3, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(low->getPosition().x, 960.0f - r / 2);
    EXPECT_FLOAT_EQ(low->getPosition().y, b / 2);

    // With a safe area nothing is clamped: the inset keeps the badge clear of the border.
    setSafeArea(1);
    IncomingWarning* inset = start(entry(0, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(inset->getPosition().x, GameObject::getSafeAreaInset().width);
}

TEST_F(IncomingWarningTest, SendsTheAircraftInAfterTwoSecondsOfGameTime) {
    struct Case {
        double speed;
        float realSeconds;
    };
    for (const Case c : {Case{1.0, 2.0f}, Case{2.0, 1.0f}}) {
        TestGame game;
        host = &game;
        GameGlobals::gameStatus = GAME_PLAYING;
        GameGlobals::GAME_SPEED_FAKTOR = c.speed;
        IncomingWarning* warning = start(entry(2, 0.25f, 0.75f), 3);
        engine::RefPtr<IncomingWarning> keep(warning);
        // Paused: the countdown stands still.
        GameGlobals::gameStatus = GAME_PAUSED;
        run(5.0f);
        EXPECT_FLOAT_EQ(warning->getTimeLeft(), 2.0f);
        GameGlobals::gameStatus = GAME_PLAYING;

        const int frames = static_cast<int>(c.realSeconds * 60.0f + 0.5f);
        for (int i = 0; i < frames - 1; ++i) step();
        EXPECT_TRUE(game.planes.empty()) << "speed " << c.speed;
        EXPECT_EQ(warning->getState(), 0);
        step();
        step();
        ASSERT_EQ(game.planes.size(), 1u) << "speed " << c.speed;
        const GameObject::IncomingObjectData& plane = game.planes[0];
        EXPECT_FLOAT_EQ(plane.x, warning->getEntryPoint().x);
        EXPECT_FLOAT_EQ(plane.y, warning->getEntryPoint().y);
        EXPECT_FLOAT_EQ(plane.heading, warning->getHeading());
        EXPECT_EQ(plane.planeId, kModel);
        EXPECT_EQ(plane.runwayId, 3);
        EXPECT_EQ(plane.player, USER);
        EXPECT_EQ(warning->getState(), 1);

        // It fades out over 0.5 s of game time and leaves the scene; no second aircraft.
        run(0.5f / static_cast<float>(c.speed) - 1.0f / 30.0f);
        EXPECT_TRUE(warning->getParent());
        EXPECT_LT(warning->getMarkerSprite()->getOpacity(), 60);
        run(2.0f / 30.0f);
        EXPECT_FALSE(warning->getParent());
        EXPECT_EQ(game.planes.size(), 1u);
        host = nullptr;
    }
}

TEST_F(IncomingWarningTest, PulsesBetweenItsScales) {
    TestGame game;
    host = &game;
    GameGlobals::gameStatus = GAME_PLAYING;
    IncomingWarning* warning = start(entry(1, 0.5f, 0.5f));
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 110; ++i) {
        step();
        low = std::min(low, warning->getScale());
        high = std::max(high, warning->getScale());
    }
    EXPECT_NEAR(low, 0.75f, 0.005f);
    EXPECT_NEAR(high, 0.85f, 0.005f);
    EXPECT_FLOAT_EQ(warning->pulseRate, 2.0f * kPi);
}

// A low-on-fuel aircraft gets 1.7 to 2.3 times its straight flight time to its runway; when
// the runway does not exist, it enters without a countdown.
TEST_F(IncomingWarningTest, FuelTimeFromTheDistanceToTheRunway) {
    TestGame game;
    host = &game;
    GameGlobals::gameStatus = GAME_PLAYING;
    engine::ValueMap d;
    d["id"] = engine::Value(2);
    d["color"] = engine::Value("RED");
    d["pos"] = engine::Value("0,0,0");
    engine::RefPtr<Runway> runway(Runway::createRunway(d, "", 1.0f));
    ASSERT_TRUE(runway);
    runway->setPosition(Vec2(480.0f, 320.0f));
    game.runway = runway.get();
    const float speed = AppData::getInstance()->getPlaneData(kModel).speed;
    ASSERT_GT(speed, 0.0f);

    GameController::IncomingExtras lowOnFuel;
    lowOnFuel.lowOnFuel = true;
    for (int i = 0; i < 20; ++i) {
        IncomingWarning* warning = start(entry(2, 0.5f, 0.5f), 2);
        warning->setExtras(lowOnFuel);
        const Vec2 touchdown = runway->getAbsolutePosition();
        const double distance = std::hypot(touchdown.x - warning->getPosition().x,
                                           touchdown.y - warning->getPosition().y);
        ASSERT_TRUE(warning->getExtras().lowOnFuel);
        const int seconds = warning->getExtras().fuelTime;
        EXPECT_GE(seconds, static_cast<int>(std::ceil(1.7 * distance / speed)));
        EXPECT_LE(seconds, static_cast<int>(std::ceil(2.3 * distance / speed)));
        ASSERT_TRUE(warning->getFuelLabel());
        EXPECT_EQ(warning->getFuelLabel()->getString(), std::to_string(seconds) + "\xE2\x88\x86");
        EXPECT_EQ(warning->getFuelLabel()->getPosition(), Vec2(3.0f, -7.0f));
        warning->removeIncomingWarning();
    }

    // Runway 5 does not exist: no countdown, no label; the aircraft still enters.
    IncomingWarning* lost = start(entry(2, 0.5f, 0.5f), 5);
    lost->setExtras(lowOnFuel);
    EXPECT_FALSE(lost->getExtras().lowOnFuel);
    EXPECT_EQ(lost->getExtras().fuelTime, 0);
    EXPECT_FALSE(lost->getFuelLabel());
    run(2.1f);
    ASSERT_EQ(game.planes.size(), 1u);
    EXPECT_FALSE(game.planeExtras[0].lowOnFuel);
}

TEST_F(IncomingWarningTest, WithoutAGameItCountsDownAndSendsNothing) {
    IncomingWarning* warning = start(entry(0, 0.5f, 0.5f));
    engine::RefPtr<IncomingWarning> keep(warning);  // the scene lets go of it at the end
    GameController::IncomingExtras lowOnFuel;
    lowOnFuel.lowOnFuel = true;
    warning->setExtras(lowOnFuel);
    EXPECT_FALSE(warning->getExtras().lowOnFuel);
    run(2.1f);
    EXPECT_EQ(warning->getState(), 1);
    run(0.6f);
    EXPECT_FALSE(warning->getParent());
}

TEST_F(IncomingWarningTest, StoppedWarningHoldsItsTime) {
    TestGame game;
    host = &game;
    GameGlobals::gameStatus = GAME_PLAYING;
    IncomingWarning* warning = start(entry(0, 0.5f, 0.5f));
    engine::RefPtr<IncomingWarning> keep(warning);
    run(1.0f);
    warning->stopIncomingWarning();
    const float left = warning->getTimeLeft();
    run(3.0f);
    EXPECT_FLOAT_EQ(warning->getTimeLeft(), left);
    EXPECT_TRUE(game.planes.empty());
    warning->removeIncomingWarning();
    EXPECT_FALSE(warning->getParent());
}

}  // namespace

namespace {

// Drawn by the software renderer: the badge shows in its blue-grey tint at the edge and is
// gone once it has faded out.
class IncomingWarningPixelTest : public ::testing::Test, public uitest::UiFixture {
protected:
    void SetUp() override {
        setUpUi(engine::BackendKind::Software);
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "sprites-aldane.plist"));
        AppData::getInstance()->loadData();
        GameGlobals::resetGlobals();
        SafeArea::destroyInstance();
        SafeArea::getInstance()->updateSafeAreaValue(0);
    }
    void TearDown() override {
        SafeArea::destroyInstance();
        GameGlobals::resetGlobals();
        tearDownUi();
    }
    // Lit pixels in the square of half-side `half` around `centre`; every one of them is
    // checked against the tint's balance (blue over green over red).
    int litPixels(Vec2 centre, float half) {
        int lit = 0;
        for (float y = centre.y - half; y <= centre.y + half; y += 3.0f) {
            for (float x = centre.x - half; x <= centre.x + half; x += 3.0f) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const engine::Color4B c = at(x, y);
                if (c.r + c.g + c.b < 30) continue;
                ++lit;
                if (c.b > c.r + 20) ++tinted;
                EXPECT_GE(c.b + 8, c.g) << x << "," << y;
                EXPECT_GE(c.g + 8, c.r) << x << "," << y;
            }
        }
        return lit;
    }
    int tinted = 0;  // lit pixels clearly bluer than red, over all calls
};

TEST_F(IncomingWarningPixelTest, BadgeIsDrawnAtTheEdgeUntilItFades) {
    IncomingWarning* warning =
        IncomingWarning::createIncomingPlaneWarning("airliner-small", USER, nullptr);
    ASSERT_TRUE(warning);
    engine::RefPtr<IncomingWarning> keep(warning);
    scene_->addChild(warning);
    GameController::IncomingData data;
    data.edge = 2;
    data.position = 0.5f;
    data.inversePosition = 0.5f;
    data.planeId = "airliner-small";
    warning->calculateWarningPosition(data);
    warning->startIncomingWarning(2.0f);
    step();
    const Vec2 at = warning->getPosition();
    EXPECT_GT(litPixels(at, 36.0f), 20);
    EXPECT_GT(tinted, 10);
    EXPECT_EQ(litPixels(Vec2(480.0f, 320.0f), 60.0f), 0);  // nothing in the middle of the field
    run(2.7f);
    EXPECT_FALSE(warning->getParent());
    step();
    EXPECT_EQ(litPixels(at, 36.0f), 0);
}

}  // namespace
