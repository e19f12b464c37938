// The start page on the real launch: the carousel's cells and focus, snapping after drags and
// flicks, touching groups, the buttons, quitting and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MenusTestSupport.h"
#include "data/AppLevels.h"
#include "engine/events/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TableView.h"
#include "menus/Background.h"
#include "menus/DifficultyLayer.h"
#include "menus/StartPageCell.h"

using engine::Vec2;
using menustest::StandInLayer;

namespace {

// Where the carousel's middle group and its right-hand neighbour stand, design points.
const Vec2 kMiddle(480.0f, 310.0f);
const Vec2 kRightSide(880.0f, 310.0f);

class StartPageTest : public menustest::MenusTest {
protected:
    /// A fresh launch whose store holds `focus` as the last focus, with the start page shown.
    StartPage* showPageWithFocus(int focus) {
        launch(engine::BackendKind::Null, [focus](engine::UserDefault* store) {
            store->setIntegerForKey(StartPage::LAST_LEVEL_GROUP_FOCUS, focus);
        });
        return show(StartPage::createStartPage());
    }
    static StartPageCell* cell(StartPage* page, long index) {
        return dynamic_cast<StartPageCell*>(page->getCarousel()->cellAtIndex(index));
    }
    /// World x of the content of group `index`'s cell (NAN when the cell is not alive).
    static float contentX(StartPage* page, long index) {
        StartPageCell* c = cell(page, index);
        return c ? c->getContentNode()->convertToWorldSpace(Vec2()).x : NAN;
    }
    int storedFocus() const {
        return engine::UserDefault::getInstance()->getIntegerForKey(
            StartPage::LAST_LEVEL_GROUP_FOCUS, -100);
    }
};

TEST_F(StartPageTest, ShippedCatalogueHasThreeGroups) {
    ASSERT_EQ(AppLevels::getInstance()->groups.size(), 3u);  // the cases below assume it
}

TEST_F(StartPageTest, StoredFocusShowsItsGroupInTheMiddleAndIsWrittenBackWhenThePageGoes) {
    struct Case {
        int stored;
        long shown;
    };
    // A focus beyond the groups (a store written with a longer catalogue) or below 0 would
    // leave the middle empty: it is brought back into range.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 2}, Case{-3, 0}}) {
        SCOPED_TRACE(c.stored);
        StartPage* page = showPageWithFocus(c.stored);
        EXPECT_EQ(page->getFocusIndex(), c.shown);
        EXPECT_EQ(page->getTargetIndex(), c.shown);
        EXPECT_FLOAT_EQ(page->getCarousel()->getContentOffset().x,
                        -400.0f * static_cast<float>(c.shown));
        EXPECT_NEAR(contentX(page, c.shown), 480.0f, 0.01f);
        EXPECT_FLOAT_EQ(cell(page, c.shown)->getContentNode()->getScaleX(),
                        StartPageCell::SELECTED_SCALE);
        for (long other : {c.shown - 1, c.shown + 1}) {
            if (StartPageCell* side = cell(page, other)) {
                EXPECT_FLOAT_EQ(side->getContentNode()->getScaleX(),
                                StartPageCell::UNSELECTED_SCALE);
                EXPECT_NEAR(contentX(page, other),
                            480.0f + 400.0f * static_cast<float>(other - c.shown), 0.01f);
            }
        }
        page->removeAppLayer();
        run(0.3f);
        EXPECT_EQ(layer(StartPage::LAYER_NAME), nullptr);
        EXPECT_EQ(storedFocus(), c.shown);
    }
}

TEST_F(StartPageTest, CellSizesLetTheFirstAndLastGroupsStandInTheMiddle) {
    // (960 + 400) / 2 for the two ends, 400 between them: the carousel is as wide as the screen.
    EXPECT_EQ(StartPageCell::getCellSizeForIndex(0), engine::Size(680.0f, 400.0f));
    EXPECT_EQ(StartPageCell::getCellSizeForIndex(1), engine::Size(400.0f, 400.0f));
    EXPECT_EQ(StartPageCell::getCellSizeForIndex(2), engine::Size(680.0f, 400.0f));
    EXPECT_FLOAT_EQ(StartPageCell::getContentXForIndex(0), 480.0f);
    EXPECT_FLOAT_EQ(StartPageCell::getContentXForIndex(1), 200.0f);
    EXPECT_FLOAT_EQ(StartPageCell::getContentXForIndex(2), 200.0f);
}

TEST_F(StartPageTest, ASingleGroupIsBothEndsAndStandsInTheMiddle) {
    std::vector<AppLevelGroup>& groups = AppLevels::getInstance()->groups;
    const std::vector<AppLevelGroup> all = groups;
    groups.resize(1);
    EXPECT_EQ(StartPageCell::getCellSizeForIndex(0), engine::Size(680.0f, 400.0f));
    StartPage* page = show(StartPage::createStartPage());
    ASSERT_EQ(page->getCarousel()->getNumberOfCells(), 1);
    EXPECT_NEAR(contentX(page, 0), 480.0f, 0.01f);
    // A swipe either way keeps the one group in the middle.
    drag(kMiddle, -300.0f, 3);
    run(0.6f);
    EXPECT_EQ(page->getFocusIndex(), 0);
    EXPECT_NEAR(contentX(page, 0), 480.0f, 0.01f);
    groups = all;
}

TEST_F(StartPageTest, SwipesSnapToAGroupByDistanceOrByTheFlickRule) {
    struct Case {
        const char* name;
        int focus;
        float dx;    // finger movement, points (negative: towards the higher groups)
        int frames;  // frames of 1/60 s the drag takes
        long expected;
    };
    const Case cases[] = {
        {"slow short drag snaps back", 1, -150.0f, 60, 1},
        {"slow short drag the other way snaps back", 1, 150.0f, 60, 1},
        {"fast short flick moves one group", 1, -150.0f, 2, 2},
        {"fast short flick back moves one group", 1, 150.0f, 2, 0},
        {"drag past half a cell moves one group", 0, -250.0f, 60, 1},
        {"long drag moves by the rounded number of cells", 0, -700.0f, 60, 2},
        {"long drag is clamped at the last group", 1, -1300.0f, 60, 2},
        {"long drag is clamped at the first group", 1, 900.0f, 60, 0},
        {"fast flick at the last group stays", 2, -150.0f, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPage* page = showPageWithFocus(c.focus);
        drag(kMiddle, c.dx, c.frames);
        EXPECT_EQ(page->getTargetIndex(), c.expected);
        EXPECT_EQ(page->getFocusIndex(), c.expected);
        run(0.6f);
        EXPECT_FLOAT_EQ(page->getCarousel()->getContentOffset().x,
                        -400.0f * static_cast<float>(c.expected));
        EXPECT_FALSE(page->getCarousel()->isScrolling());
        run(1.0f);
        EXPECT_NEAR(cell(page, c.expected)->getContentNode()->getScaleX(),
                    StartPageCell::SELECTED_SCALE, 0.01f);
        if (StartPageCell* side = cell(page, c.expected == 0 ? 1 : c.expected - 1)) {
            EXPECT_NEAR(side->getContentNode()->getScaleX(), StartPageCell::UNSELECTED_SCALE,
                        0.01f);
        }
        EXPECT_EQ(layer(StartPage::LAYER_NAME), page);  // no swipe starts a game
    }
}

TEST_F(StartPageTest, TouchingASideGroupBringsItToTheMiddleAndTheMiddleOneChoosesItsTraffic) {
    int mapPages = 0;
    Screens::table().mapPage = [&mapPages] {
        ++mapPages;
        return StandInLayer::create("MAPS");
    };
    StartPage* page = showPageWithFocus(0);
    tap(kRightSide);
    EXPECT_EQ(mapPages, 0);
    EXPECT_EQ(page->getFocusIndex(), 1);
    run(0.6f);
    EXPECT_FLOAT_EQ(page->getCarousel()->getContentOffset().x, -400.0f);
    EXPECT_TRUE(page->eventsActive());

    // The middle group is the traffic difficulty; the map is chosen on the next page.
    tap(kMiddle);
    EXPECT_EQ(mapPages, 1);
    EXPECT_EQ(DifficultyLayer::getDifficultyLevel(), 1);
    EXPECT_FALSE(page->eventsActive());
    tap(kMiddle);  // the page is leaving: a second touch does nothing
    EXPECT_EQ(mapPages, 1);
    run(0.6f);
    EXPECT_NE(layer("MAPS"), nullptr);
    EXPECT_EQ(layer(StartPage::LAYER_NAME), nullptr);
    EXPECT_EQ(storedFocus(), 1);
}

// On a 4:3 window the neighbours of the middle group reach the screen's edges: a tap on any
// part of one that can be seen brings it to the middle, as on a wide window.
TEST_F(StartPageTest, ATapOnTheVisiblePartOfASideGroupBringsItToTheMiddleOnEveryShape) {
    int mapPages = 0;
    Screens::table().mapPage = [&mapPages] {
        ++mapPages;
        return StandInLayer::create("MAPS");
    };
    struct Case {
        float width, height;  // window pixels
        int focus;
        long side;  // the neighbour tapped
    };
    const Case cases[] = {{800, 600, 0, 1},  {800, 600, 2, 1},  {800, 600, 1, 2},
                          {1024, 768, 1, 0}, {1136, 640, 0, 1}, {1136, 640, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " from " +
                     std::to_string(c.focus) + " to " + std::to_string(c.side));
        StartPage* page = showPageWithFocus(c.focus);
        resize(c.width, c.height);
        run(0.3f);
        const float visible = director_->getVisibleSize().width;
        StartPageCell* side = cell(page, c.side);
        ASSERT_NE(side, nullptr);
        // The side group's picture, in window points, and its part on the screen.
        const engine::Rect box = side->getGroupImage()->getBoundingBox();
        const Vec2 low = side->getContentNode()->convertToWorldSpace(box.origin);
        const Vec2 high = side->getContentNode()->convertToWorldSpace(
            box.origin + Vec2(box.size.width, box.size.height));
        const float left = std::max(low.x, 0.0f);
        const float right = std::min(high.x, visible);
        ASSERT_GT(right - left, 20.0f) << "the side group is not on the screen";
        // Its outermost seen part: at the window's edge where it is cut there.
        const float x = c.side > c.focus ? right - 5.0f : left + 5.0f;
        tap(Vec2(x, 0.5f * (low.y + high.y)));
        EXPECT_EQ(page->getFocusIndex(), c.side);
        run(0.6f);
        EXPECT_FLOAT_EQ(page->getCarousel()->getContentOffset().x,
                        -400.0f * static_cast<float>(c.side));
        EXPECT_NEAR(contentX(page, c.side), 0.5f * visible, 0.01f);
        EXPECT_EQ(mapPages, 0);
        EXPECT_TRUE(page->eventsActive());
    }
}

TEST_F(StartPageTest, WithoutAMapPageTheMiddleGroupStaysOnThePage) {
    Screens::table().mapPage = nullptr;
    EXPECT_EQ(DifficultyLayer::getDifficultyLevel(), DifficultyLayer::DEFAULT_DIFFICULTY);
    StartPage* page = showPageWithFocus(2);
    testing::internal::CaptureStderr();
    tap(kMiddle);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("map page"), std::string::npos) << err;
    EXPECT_EQ(DifficultyLayer::getDifficultyLevel(), 2);
    EXPECT_TRUE(page->eventsActive());
    run(0.6f);
    EXPECT_EQ(layer(StartPage::LAYER_NAME), page);
}

TEST_F(StartPageTest, ButtonsLeadToTheirPages) {
    Screens::table().fleetPage = [] { return StandInLayer::create("FLEET"); };
    struct Case {
        int tag;
        const char* next;
    };
    for (Case c :
         {Case{StartPage::TAG_SETTINGS, "SETINGS_LAYER"}, Case{StartPage::TAG_FLEET, "FLEET"}}) {
        SCOPED_TRACE(c.next);
        StartPage* page = show(StartPage::createStartPage());
        engine::Node* button = page->getMenu()->getChildByTag(c.tag);
        ASSERT_TRUE(button);
        tap(centreOf(button));
        run(0.6f);
        EXPECT_NE(layer(c.next), nullptr);
        EXPECT_EQ(layer(StartPage::LAYER_NAME), nullptr);
        scene_->removeAppLayer(layer(c.next));
        run(0.3f);
    }
    // The three buttons stand left to right: quit, settings, fleet.
    StartPage* page = show(StartPage::createStartPage());
    const float quitX = centreOf(page->getMenu()->getChildByTag(StartPage::TAG_QUIT)).x;
    const float settingsX = centreOf(page->getMenu()->getChildByTag(StartPage::TAG_SETTINGS)).x;
    const float fleetX = centreOf(page->getMenu()->getChildByTag(StartPage::TAG_FLEET)).x;
    EXPECT_LT(quitX, settingsX);
    EXPECT_LT(settingsX, fleetX);
    EXPECT_NEAR(settingsX, 480.0f, 40.0f);
}

TEST_F(StartPageTest, QuitRaisesTheCloseEventAndEndsTheDirector) {
    int closeEvents = 0;
    director_->getEventDispatcher()->addCustomEventListener(
        StartPage::CLOSE_GAME_EVENT, [&closeEvents](engine::EventCustom*) { ++closeEvents; });
    StartPage* page = show(StartPage::createStartPage());
    EXPECT_FALSE(director_->isEnding());
    tap(centreOf(page->getMenu()->getChildByTag(StartPage::TAG_QUIT)));
    EXPECT_EQ(closeEvents, 1);
    EXPECT_TRUE(director_->isEnding());
    EXPECT_FALSE(page->eventsActive());
}

TEST_F(StartPageTest, BackKeyTwiceWithinOneAndAHalfSecondsMinimises) {
    int minimised = 0;
    StartPage::setMinimizeHandler([&minimised] { ++minimised; });
    StartPage* page = show(StartPage::createStartPage());
    backKey();
    EXPECT_EQ(minimised, 0);  // one press does nothing
    run(1.0f);
    backKey();
    EXPECT_EQ(minimised, 1);  // the second within 1.5 s
    run(2.0f);
    backKey();
    EXPECT_EQ(minimised, 1);  // 2 s later it is a first press again
    run(1.6f);
    backKey();
    EXPECT_EQ(minimised, 1);  // 1.6 s is too slow
    // A page whose input is off ignores the key.
    page->deactivateEvents();
    backKey();
    run(0.5f);
    backKey();
    EXPECT_EQ(minimised, 1);
}

TEST_F(StartPageTest, PageUnloadsItsSheetsButKeepsTheIcons) {
    const int iconsBefore = scene_->getSpriteReferences("icons.plist");
    StartPage* page = show(StartPage::createStartPage());
    EXPECT_EQ(scene_->getSpriteReferences("interface/start-page/level-groups.plist"), 1);
    page->removeAppLayer();
    run(0.3f);
    EXPECT_EQ(scene_->getSpriteReferences("interface/start-page/level-groups.plist"), 0);
    EXPECT_EQ(scene_->getSpriteReferences("interface/start-page/start-page.plist"), 0);
    EXPECT_EQ(scene_->getSpriteReferences("interface/menu-items.plist"), 0);
    EXPECT_EQ(scene_->getSpriteReferences("icons.plist"), iconsBefore + 1);
}

}  // namespace

namespace {

class StartPagePixelTest : public menustest::MenusTest {
protected:
    void SetUp() override { launch(engine::BackendKind::Software); }
    int brightness(float x, float y) {
        const engine::Vec2 p = view_->convertDesignToPixel(engine::Vec2(x, y));
        engine::Color4B c;
        EXPECT_TRUE(
            view_->getRenderer()->readPixel(static_cast<int>(p.x), static_cast<int>(p.y), &c));
        return c.r + c.g + c.b;
    }
};

TEST_F(StartPagePixelTest, AFingerOnAGroupLightsItUp) {
    scene_->loadSprites("sprites.plist");  // the glow's sheet, loaded by the splash in the game
    show(StartPage::createStartPage());
    const Vec2 on(430.0f, 250.0f);  // the grass of the middle group's picture
    const int before = brightness(on.x, on.y);
    auto touch = touchDown(kMiddle);
    run(0.1f);
    EXPECT_GT(brightness(on.x, on.y), before + 60);
    touchUp(touch, kMiddle);
    run(0.1f);
    EXPECT_NEAR(brightness(on.x, on.y), before, 8);
}

}  // namespace
