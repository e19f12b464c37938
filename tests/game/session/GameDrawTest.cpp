// The paths node: which finished paths carry an end marker, where it stands and its colours,
// the order of its children; and a frame on the software backend where a path being drawn,
// a finished path and its marker all show where they belong.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../menus/UiTestSupport.h"
#include "PathDrawingTestSupport.h"
#include "data/GameColors.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/DrawNode.h"
#include "session/GameDraw.h"
#include "session/PathDrawing.h"
#include "world/Airplane.h"
#include "world/GameGlobals.h"
#include "world/Runway.h"
#include "world/RunwayShapes.h"

using engine::Color4B;
using engine::Vec2;
using PathControl::Path;

namespace {

// Checks by marker count, vertex count and child order rather than by pixels. Paths and runway
// colours are static state shared by the whole process, so they are cleared both before and after
// each test; a path left over from another test could otherwise add to the marker count.
class GameDrawTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        Path::clearPathList();
        GameGlobals::resetGlobals();
        field_ = pathtest::TestField::create();
        scene_->addChild(field_);
        paths_ = GameDraw::createGameDraw();
        field_->addChild(paths_, 1);
    }
    void TearDown() override {
        Path::clearPathList();
        GameGlobals::resetGlobals();
        uitest::UiTest::TearDown();
    }
    /// A finished path (no finger, fully faded to the line) of a flying object.
    Path* finishedPath(GameObject* object, Vec2 to, int touchId = 0) {
        Path* path = pathtest::straightPath(object, to, touchId);
        path->setTouchActive(false);
        path->fade = 1.0f;
        return path;
    }
    // Plain pointers: the scene holds the field and the field holds the paths node, so both are
    // valid only until the base class tears the scene down.
    pathtest::TestField* field_ = nullptr;
    GameDraw* paths_ = nullptr;
};

TEST_F(GameDrawTest, MarkersDrawFirstAndTheStripsOverThem) {
    ASSERT_TRUE(paths_);
    ASSERT_EQ(paths_->getChildrenCount(), 2u);
    // Children with equal z are drawn in list order, so index 0 puts the markers beneath the
    // strips.
    EXPECT_EQ(paths_->getChildren()[0], paths_->getEndDots());
    EXPECT_EQ(paths_->getChildren()[1], paths_->getPathDrawing());
    EXPECT_FLOAT_EQ(paths_->getEndDots()->getLineWidth(), 2.0f);
}

TEST_F(GameDrawTest, OnlyFinishedPathsOfFlyingAircraftCarryAMarker) {
    GameObject* plane = field_->addObject(Vec2(100, 300));
    Path* path = finishedPath(plane, Vec2(600, 300));
    struct Case {
        const char* what;
        float fade;
        bool touching;
        GameObjStatus status;
        bool lastSegment;
        bool marker;
    };
    // The first row meets every condition and each later row changes just one, so a failing row
    // names the condition at fault. The limit is strict: a fade of 0.21 gives a marker, 0.2 does
    // not.
    const Case cases[] = {
        {"finished", 1.0f, false, FLYING, false, true},
        {"just past the threshold", 0.21f, false, FLYING, false, true},
        {"at the threshold", 0.2f, false, FLYING, false, false},
        {"still faded", 0.1f, false, FLYING, false, false},
        {"finger still drawing", 1.0f, true, FLYING, false, false},
        {"landing", 1.0f, false, LANDING, false, false},
        {"crashed", 1.0f, false, CRASHED, false, false},
        {"on its last segment", 1.0f, false, FLYING, true, false},
    };
    for (const Case& c : cases) {
        // All four inputs are written anew for each row, so nothing carries over from the row
        // before.
        path->fade = c.fade;
        path->touchActive = c.touching;
        plane->status = c.status;
        // Index 0 leaves the whole path ahead of the aircraft; pointCount - 1 is the index of the
        // last sample.
        path->segmentIndex = c.lastSegment ? path->pointCount - 1 : 0;
        step();
        EXPECT_EQ(paths_->getEndMarkerCount(), c.marker ? 1 : 0) << c.what;
        // The vertices are checked besides the count because the rows with a marker come first:
        // geometry left over from them would show up in the rows that expect none.
        EXPECT_EQ(paths_->getEndDots()->getVertexCount() > 0, c.marker) << c.what;
    }
}

TEST_F(GameDrawTest, AnAircraftLandingOrGivenARunwayShowsNoMarker) {
    AppData::getInstance()->loadData();
    GameObject::IncomingObjectData data;
    data.x = 100.0f;
    data.y = 300.0f;
    data.planeId = "airliner-small";
    data.runwayId = 2;
    Airplane* plane = Airplane::createPlane(data);
    ASSERT_TRUE(plane);
    plane->status = FLYING;
    plane->setPosition(Vec2(100, 300));
    // This aircraft does not come from addObject(), so it is entered by hand in both the field's
    // list and the scene.
    field_->objects.emplace_back(plane);
    field_->addChild(plane, 10);
    GameGlobals::RUNWAY_COLOR[2] = engine::Color3B(40, 90, 230);
    finishedPath(plane, Vec2(600, 300));
    step();
    EXPECT_EQ(paths_->getEndMarkerCount(), 1);

    // The status stays FLYING from here on, so a marker that vanishes does so because of the
    // landing state or the runway alone.
    plane->landingState = Airplane::LANDING_SEQUENCE;
    step();
    EXPECT_EQ(paths_->getEndMarkerCount(), 0);
    // Back to 0 before the runway is assigned, so that the two conditions are tested separately.
    plane->landingState = 0;
    Runway* runway = Runway::createRunway(engine::ValueMap{}, "", 1.0f);
    ASSERT_TRUE(runway);
    field_->addChild(runway);
    plane->landingRunway = runway;
    step();
    EXPECT_EQ(paths_->getEndMarkerCount(), 0);
    // The marker has to return, which shows that hiding it follows the present state and does not
    // stick.
    plane->landingRunway = nullptr;
    step();
    EXPECT_EQ(paths_->getEndMarkerCount(), 1);
}

// Draws real frames on the software backend and reads their pixels back.
class GameDrawPixelTest : public ::testing::Test, public uitest::UiFixture {
protected:
    void SetUp() override {
        setUpUi(engine::BackendKind::Software);
        // A failed ASSERT inside setUpUi() returns only from that function, so this stops before
        // an unfinished scene is used.
        if (HasFatalFailure()) return;
        Path::clearPathList();
        GameGlobals::resetGlobals();
        scene_->addChild(engine::LayerColor::create(kField, kWidth, kHeight));
        field_ = pathtest::TestField::create();
        scene_->addChild(field_);
        field_->addChild(GameDraw::createGameDraw(), 1);
    }
    void TearDown() override {
        Path::clearPathList();
        GameGlobals::resetGlobals();
        tearDownUi();
    }
    // Lit means more than 80 above the field in both red and green, that is red over 110 and green
    // over 150. A pure red marker (230, 40, 40) therefore does not count.
    bool lit(float x, float y) {
        const Color4B c = at(x, y);
        return c.r > kField.r + 80 && c.g > kField.g + 80;
    }
    static constexpr Color4B kField{30, 70, 40, 255};
    pathtest::TestField* field_ = nullptr;
};

TEST_F(GameDrawPixelTest, BandLineAndEndMarkerShowWhereTheyBelong) {
    GameObject* drawing = field_->addObject(Vec2(100, 450));
    GameObject* finished = field_->addObject(Vec2(100, 200));
    GameGlobals::RUNWAY_COLOR[finished->getRunwayId()] = engine::Color3B(230, 40, 40);
    Path* band = pathtest::straightPath(drawing, Vec2(800, 450), 1);
    band->setTouchActive(true);
    band->fade = 0.0f;
    Path* line = pathtest::straightPath(finished, Vec2(800, 200), 2);
    line->setTouchActive(false);
    line->fade = 1.0f;
    // The aircraft are hidden so that their own pixels cannot be taken for a path or a marker.
    drawing->setVisible(false);
    finished->setVisible(false);
    step();
    if (const char* shot = std::getenv("TARMIVA_PATH_SCREENSHOT"))
        director_->getRenderer()->screenshot(shot);

    int dashes = 0, gaps = 0;
    // Sixty samples one unit apart, each counted as dash or gap. A solid line would give 60 and 0,
    // so at least 15 of each proves the band is broken up.
    for (float x = 200.0f; x < 260.0f; x += 1.0f) (lit(x, 450.0f) ? dashes : gaps) += 1;
    EXPECT_GE(dashes, 15);
    EXPECT_GE(gaps, 15);
    // The finished line must be lit at every sample; the range stays 50 short of both ends, 100
    // and 800.
    for (float x = 150.0f; x < 750.0f; x += 7.0f) EXPECT_TRUE(lit(x, 200.0f)) << x;

    // The marker of the finished path: the runway colour inside, a dark ring around it; the
    // path being drawn has none.
    const PathControl::PathPoint& last = line->points[line->pointCount - 1];
    // The path runs along x, so the marker's centre lies 7 to the right of the last sample. The
    // sample is read from the path, not assumed to be at 800.
    const float mx = last.x + 7.0f;
    EXPECT_TRUE(uitest::colorNear(at(mx, 200.0f + 2.0f), Color4B(230, 40, 40, 255), 30));
    const Color4B ring = at(mx, 200.0f + 6.0f);
    EXPECT_LT(ring.r, 80);
    EXPECT_LT(ring.g, 80);
    const PathControl::PathPoint& bandEnd = band->points[band->pointCount - 1];
    // A marker of radius 7 would cover this point, 5 above its centre, so the field colour here
    // proves there is none.
    EXPECT_TRUE(uitest::colorNear(at(bandEnd.x + 7.0f, 450.0f + 5.0f), kField));
}

// A path towards the upper right whose runway has no colour: its marker is a black dot in a
// dark ring, centred one outer radius beyond the last sample in the direction of travel.
TEST_F(GameDrawPixelTest, AMarkerWithoutARunwayColourIsABlackDotBeyondTheEnd) {
    GameObject* plane = field_->addObject(Vec2(100, 150));
    plane->setVisible(false);
    // Uses count(), because operator[] would insert the very entry whose absence is tested.
    ASSERT_EQ(GameGlobals::RUNWAY_COLOR.count(plane->getRunwayId()), 0u);
    Path* path = pathtest::straightPath(plane, Vec2(500, 450), 3);  // along (0.8, 0.6)
    path->setTouchActive(false);
    path->fade = 1.0f;
    step();

    // From (100, 150) to (500, 450) is (400, 300) with length 500, hence (0.8, 0.6); across is
    // that turned by a quarter.
    const Vec2 along(0.8f, 0.6f);
    const Vec2 across(-0.6f, 0.8f);
    const PathControl::PathPoint& last = path->points[path->pointCount - 1];
    const Vec2 centre = Vec2(last.x, last.y) + along * 7.0f;
    const Color4B inside = at(centre.x, centre.y);
    EXPECT_LT(inside.r, 25);
    EXPECT_LT(inside.g, 25);
    EXPECT_LT(inside.b, 25);
    for (const Vec2& side : {across, -across}) {
        const Vec2 onRing = centre + side * 6.0f;
        const Color4B ring = at(onRing.x, onRing.y);
        EXPECT_TRUE(uitest::colorNear(ring, Color4B(52, 52, 52, 255), 20))
            << int(ring.r) << "," << int(ring.g) << "," << int(ring.b);
        // 10 from the centre is 3 past the outer radius, so the field must show again.
        const Vec2 outside = centre + side * 10.0f;
        EXPECT_TRUE(uitest::colorNear(at(outside.x, outside.y), kField));
    }
    // Only the far side is checked along the path, since the line itself arrives from the other.
    const Vec2 beyond = centre + along * 10.0f;
    EXPECT_TRUE(uitest::colorNear(at(beyond.x, beyond.y), kField));
    // Drawing looks the colour up without adding one.
    EXPECT_EQ(GameGlobals::RUNWAY_COLOR.count(plane->getRunwayId()), 0u);
}

// With the colour-blind assist on, the marker is the runway's shape in its colour on a dark
// disc: a yellow runway's triangle reaches where the plain dot has its ring and beyond, and
// leaves the dark disc beside its sloping sides.
TEST_F(GameDrawPixelTest, WithTheColourBlindAssistTheMarkerIsTheRunwaysShape) {
    GameColors::setColourBlindAssist(true);
    GameObject* plane = field_->addObject(Vec2(100, 300));
    plane->setVisible(false);
    const engine::Color3B yellow(250, 230, 60);
    GameGlobals::RUNWAY_COLOR[plane->getRunwayId()] = yellow;
    GameGlobals::RUNWAY_SHAPE[plane->getRunwayId()] = RunwayShapes::TRIANGLE;
    Path* path = pathtest::straightPath(plane, Vec2(600, 300), 4);
    path->setTouchActive(false);
    path->fade = 1.0f;
    step();
    // The setting is static, so it is switched off as soon as the frame is drawn. An ASSERT placed
    // between the two calls could return early and leave it on for later tests.
    GameColors::setColourBlindAssist(false);

    const PathControl::PathPoint& last = path->points[path->pointCount - 1];
    const Vec2 centre(last.x + 7.0f, last.y);
    auto shade = [&](Vec2 offset) { return at(centre.x + offset.x, centre.y + offset.y); };
    const Color4B colour(yellow.r, yellow.g, yellow.b, 255);
    // The lower corners lie about 7.4 from the centre (5.5 and 5), outside the plain dot's radius
    // of 7.
    for (const Vec2 inside :
         {Vec2(0.0f, 0.5f), Vec2(0.0f, 6.0f), Vec2(5.5f, -5.0f), Vec2(-5.5f, -5.0f)}) {
        EXPECT_TRUE(uitest::colorNear(shade(inside), colour, 30)) << inside.x << ", " << inside.y;
    }
    // About 5.8 from the centre, yet dark: at this height the triangle is already narrower than at
    // its base. Yellow, with 250 and 230, would far exceed both limits.
    for (const Vec2 beside : {Vec2(5.0f, 3.0f), Vec2(-5.0f, 3.0f)}) {
        const Color4B c = shade(beside);
        EXPECT_LT(c.r, 90) << beside.x << ", " << beside.y;
        EXPECT_LT(c.g, 90) << beside.x << ", " << beside.y;
    }
}

}  // namespace
