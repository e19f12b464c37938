// The fleet page and the loading layer: the row of five cells and its scale against the
// visible width, the page's scrolling when its row does not fit, its texts in the current
// language, a fleet file that is short or lacks keys, the fleet page's way back, and the
// loading layer's wait of five seconds of frames before the game (or the map page it came from).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PagesTestSupport.h"
#include "engine/platform/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "frame/Screens.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/MeetTheFleetCell.h"
#include "screens/ScreenSetup.h"
#include "services/AppLanguage.h"

namespace {

class FleetTest : public ::testing::Test, public pagetest::PagesFixture {
protected:
    void TearDown() override { tearDownPages(); }
    /// Counts the start pages (and map pages) asked for and hands out plain layers.
    void watchStartPage() { watch(Screens::table().startPage, startPages, "start"); }
    void watchMapPage() { watch(Screens::table().mapPage, mapPages, "maps"); }
    int startPages = 0;
    int mapPages = 0;

private:
    void watch(Screens::Page& entry, int& count, const char* name) {
        entry = [&count, name] {
            ++count;
            orv::AppLayer* layer = orv::AppLayer::create();
            layer->setName(name);
            return layer;
        };
    }
};

std::vector<MeetTheFleetCell*> cellsOf(engine::Node* row) {
    std::vector<MeetTheFleetCell*> cells;
    for (engine::Node* child : row->getChildren())
        if (auto* cell = dynamic_cast<MeetTheFleetCell*>(child)) cells.push_back(cell);
    return cells;
}

TEST_F(FleetTest, TheRowOfCellsIsScaledToTheVisibleWidthBelow1500) {
    struct Case {
        float windowWidth;  // pixels of a 640-pixel-high window: the visible design width
        float loadingScale;
        float pageScale;  // the page keeps its text readable and scrolls instead
    };
    for (const Case c :
         {Case{960.0f, 0.64f, 0.75f}, Case{1200.0f, 0.8f, 0.8f}, Case{1600.0f, 1.0f, 1.0f}}) {
        setUpPages(engine::BackendKind::Null, c.windowWidth, 640.0f);
        SCOPED_TRACE(c.windowWidth);
        ASSERT_FLOAT_EQ(scene_->getMargin().width, c.windowWidth);
        MeetTheFleet* page = MeetTheFleet::createMeetTheFleet();
        LoadingGameLayer* loading = LoadingGameLayer::createLoadingGameLayer(1, "");
        ASSERT_NE(page, nullptr);
        ASSERT_NE(loading, nullptr);
        EXPECT_NEAR(page->getCells()->getScale(), c.pageScale, 1e-5f);
        EXPECT_NEAR(loading->getCells()->getScale(), c.loadingScale, 1e-5f);
        // The loading layer's row stands centred; the page's by its scroll offset (0 when the
        // row fits).
        EXPECT_EQ(loading->getCells()->getPosition(), scene_->getMargin().center);
        EXPECT_EQ(page->getCells()->getPosition(),
                  scene_->getMargin().center + engine::Vec2(page->getScrollOffset(), 0.0f));
        for (engine::Node* row : {static_cast<engine::Node*>(page->getCells()),
                                  static_cast<engine::Node*>(loading->getCells())}) {
            const std::vector<MeetTheFleetCell*> cells = cellsOf(row);
            ASSERT_EQ(cells.size(), 5u);
            for (int i = 0; i < 5; ++i)
                EXPECT_FLOAT_EQ(cells[static_cast<size_t>(i)]->getPositionX(),
                                -600.0f + 300.0f * i);
        }
        // Both stretch their background over the visible area.
        EXPECT_FLOAT_EQ(page->getBackground()->getScaleX(), c.windowWidth / 100.0f);
        EXPECT_FLOAT_EQ(loading->getBackground()->getScaleY(), 6.4f);
        tearDownPages();
    }
}

// Where the first cell's left edge and the last cell's right edge stand, window points.
struct RowEdges {
    float first;
    float last;
};
RowEdges rowEdges(MeetTheFleet* page) {
    const std::vector<MeetTheFleetCell*> cells = cellsOf(page->getCells());
    const float half = 0.5f * MeetTheFleetCell::CELL_WIDTH;
    return {cells.front()->convertToWorldSpace(engine::Vec2(-half, 0.0f)).x,
            cells.back()->convertToWorldSpace(engine::Vec2(half, 0.0f)).x};
}

// A row wider than the page starts with its first cell at the left margin and moves by drag
// and wheel until its last cell stands at the right margin; a row that fits stands centred.
TEST_F(FleetTest, TheRowScrollsByDragAndWheelOnlyWhenItDoesNotFit) {
    struct Case {
        float width, height;  // window pixels
        bool fits;
    };
    for (const Case c :
         {Case{800.0f, 600.0f, false}, Case{960.0f, 640.0f, false}, Case{1024.0f, 768.0f, false},
          Case{1136.0f, 640.0f, true}, Case{1600.0f, 640.0f, true}}) {
        setUpPages(engine::BackendKind::Null, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        MeetTheFleet* page = MeetTheFleet::createMeetTheFleet();
        ASSERT_NE(page, nullptr);
        scene_->addLayer(page);
        run(0.6f);
        ASSERT_TRUE(page->eventsActive());
        const orv::AppScene::Margin margin = scene_->getMargin();
        const engine::Vec2 centre = margin.center;
        auto rowX = [&] { return page->getCells()->getPositionX() - centre.x; };
        const MeetTheFleet::ScrollEnds ends = page->getScrollEnds();
        if (c.fits) {
            EXPECT_FLOAT_EQ(ends.first, 0.0f);
            EXPECT_FLOAT_EQ(ends.last, 0.0f);
            EXPECT_FLOAT_EQ(rowX(), 0.0f);
            // Centred: as far from the left edge as from the right.
            EXPECT_NEAR(rowEdges(page).first, margin.width - rowEdges(page).last, 1e-3f);
        } else {
            EXPECT_GT(ends.first, ends.last);
            // It starts at its first cell, whole, at the page's left margin.
            EXPECT_FLOAT_EQ(rowX(), ends.first);
            EXPECT_NEAR(rowEdges(page).first, margin.left, 1e-3f);
            EXPECT_GT(rowEdges(page).last, margin.width);  // the last cell is cut
        }

        // A drag to the left shows the right end and stops there, the last cell at the right
        // margin.
        engine::RefPtr<engine::Touch> finger = touchDown(centre);
        touchMove(finger, centre + engine::Vec2(-40.0f, 0.0f));
        EXPECT_NEAR(rowX(), std::max(ends.first - 40.0f, ends.last), 1e-3f);
        touchMove(finger, centre + engine::Vec2(-1000.0f, 0.0f));
        touchUp(finger, centre + engine::Vec2(-1000.0f, 0.0f));
        EXPECT_NEAR(rowX(), ends.last, 1e-3f);
        if (!c.fits) {
            EXPECT_NEAR(rowEdges(page).last, margin.rightEdge, 1e-3f);
        }

        // The wheel turned towards the player moves it back, one step at a time.
        engine::Vec2 wheel(0.0f, 1.0f);
        director_->getEventDispatcher()->dispatchCustomEvent(engine::Application::kMouseWheelEvent,
                                                             &wheel);
        EXPECT_NEAR(rowX(), std::min(ends.last + MeetTheFleet::WHEEL_STEP, ends.first), 1e-3f);
        wheel = engine::Vec2(0.0f, 20.0f);
        director_->getEventDispatcher()->dispatchCustomEvent(engine::Application::kMouseWheelEvent,
                                                             &wheel);
        EXPECT_NEAR(rowX(), ends.first, 1e-3f);
        tearDownPages();
    }
}

// The row follows the window: it fits and stands centred on a wide one, starts at its first
// cell when the window becomes 4:3, keeps to the end the player scrolled it to while it still
// does not fit, and stands centred again on the wide window.
TEST_F(FleetTest, AfterAResizeTheRowStartsAtItsFirstCellOrStandsCentred) {
    setUpPages(engine::BackendKind::Null, 1136.0f, 640.0f);
    MeetTheFleet* page = MeetTheFleet::createMeetTheFleet();
    ASSERT_NE(page, nullptr);
    scene_->addLayer(page);
    run(0.6f);
    auto resize = [&](float width, float height) {
        view_->setFrameSize(width, height);
        scene_->resetLayout();
        director_->getEventDispatcher()->dispatchCustomEvent("SCREEN_SIZE_CHANGED");
    };
    auto rowX = [&] { return page->getCells()->getPositionX() - scene_->getMargin().center.x; };
    EXPECT_FLOAT_EQ(rowX(), 0.0f);

    resize(800.0f, 600.0f);
    MeetTheFleet::ScrollEnds ends = page->getScrollEnds();
    ASSERT_GT(ends.first, ends.last);
    EXPECT_FLOAT_EQ(rowX(), ends.first);
    EXPECT_NEAR(rowEdges(page).first, scene_->getMargin().left, 1e-3f);

    // Scrolled to its last cell, the row stays there on another window where it does not fit.
    page->scrollBy(-10000.0f);
    resize(960.0f, 640.0f);
    EXPECT_FLOAT_EQ(rowX(), page->getScrollEnds().last);
    EXPECT_NEAR(rowEdges(page).last, scene_->getMargin().rightEdge, 1e-3f);

    resize(1136.0f, 640.0f);
    EXPECT_FLOAT_EQ(page->getScrollEnds().first, 0.0f);
    EXPECT_FLOAT_EQ(rowX(), 0.0f);
    // and back at 4:3 it starts at its first cell again.
    resize(800.0f, 600.0f);
    EXPECT_FLOAT_EQ(rowX(), page->getScrollEnds().first);
    tearDownPages();
}

// The logo stands top-right beside the back title; where the window is too narrow for both
// side by side (portrait), it stands under the title instead of over it.
TEST_F(FleetTest, TheLogoStandsBesideTheBackTitleOrUnderItOnANarrowWindow) {
    struct Case {
        float width, height;  // window pixels
        bool beside;
    };
    for (const Case c :
         {Case{1136.0f, 640.0f, true}, Case{800.0f, 600.0f, true}, Case{640.0f, 960.0f, false}}) {
        setUpPages(engine::BackendKind::Null, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        MeetTheFleet* page = MeetTheFleet::createMeetTheFleet();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getLogo(), nullptr);
        auto worldBox = [](const engine::Node* node) {
            const engine::Rect box = node->getBoundingBox();
            const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
            const engine::Vec2 high = node->getParent()->convertToWorldSpace(
                box.origin + engine::Vec2(box.size.width, box.size.height));
            return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
        };
        const engine::Rect title = worldBox(page->getBackButton());
        const engine::Rect logo = worldBox(page->getLogo());
        const orv::AppScene::Margin margin = scene_->getMargin();
        const bool apart = title.getMaxX() <= logo.getMinX() || logo.getMaxY() <= title.getMinY();
        EXPECT_TRUE(apart) << "the logo stands over the back title";
        EXPECT_NEAR(logo.getMaxX(), margin.rightEdge, 1e-3f);
        if (c.beside) {
            EXPECT_NEAR(logo.getMidY(), margin.topEdge, 1e-3f);
        } else {
            EXPECT_LT(logo.getMaxY(), title.getMinY());
        }
        tearDownPages();
    }
}

TEST_F(FleetTest, FiguresAndLinesAreInTheCurrentLanguage) {
    setUpPages();
    orv::AppLanguage::getInstance()->init();
    orv::AppLanguage::getInstance()->setLanguage(engine::LanguageType::German);
    MeetTheFleet* page = MeetTheFleet::createMeetTheFleet();
    ASSERT_NE(page, nullptr);
    const std::vector<MeetTheFleetCell*> cells = cellsOf(page->getCells());
    ASSERT_EQ(cells.size(), 5u);
    // The shipped fleet writes "13,400 km" and "910 km/h".
    EXPECT_EQ(cells[0]->getRange()->getString(), "Reichweite: 13.400 km");
    EXPECT_EQ(cells[0]->getSpeed()->getString(), "Geschwindigkeit: 910 km/h");
    EXPECT_EQ(cells[0]->getName()->getString(), "HIMMELSWAL");
    orv::AppLanguage::getInstance()->setLanguage(engine::LanguageType::English);
}

TEST_F(FleetTest, TheShippedFleetFillsEveryCell) {
    setUpPages();
    MeetTheFleet* page = MeetTheFleet::createMeetTheFleet();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getLogo(), nullptr);
    for (MeetTheFleetCell* cell : cellsOf(page->getCells())) {
        EXPECT_NE(cell->getPicture(), nullptr);
        EXPECT_FALSE(cell->getName()->getString().empty());
        EXPECT_EQ(cell->getSpeed()->getString().rfind("Speed: ", 0), 0u);
        EXPECT_EQ(cell->getRange()->getString().rfind("Range: ", 0), 0u);
        EXPECT_FALSE(cell->getType()->getString().empty());
    }
    // The page holds the fleet sheet while it exists.
    EXPECT_EQ(scene_->getSpriteReferences(MeetTheFleetCell::SHEET), 1);
}

TEST_F(FleetTest, AShortFleetOrAnEntryWithoutKeysShowsWhatThereIs) {
    setUpPages();
    std::filesystem::create_directories(dataRoot_ + "/planes");
    std::ofstream(dataRoot_ + "/planes/aldane-fleet.xml")
        << "<plist><array>"
           "<dict><key>img</key><string>zeppelin.png</string><key>name</key><string>BLIMP</string>"
           "<key>name2</key><string>Z-1</string><key>speed</key><string>120 km/h</string>"
           "<key>range</key><string>2,000 km</string><key>type</key><string>Airship</string></dict>"
           "<dict><key>name</key><string>GHOST</string><key>speed</key><string>90 "
           "km/h</string></dict>"
           "</array></plist>";
    testing::internal::CaptureStderr();
    LoadingGameLayer* layer = LoadingGameLayer::createLoadingGameLayer(1, "");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(
        err.find("aldane-fleet.xml: aircraft 1 has no \"img\", \"name2\", \"range\", \"type\""),
        std::string::npos)
        << err;
    EXPECT_NE(err.find("no aircraft 2"), std::string::npos) << err;

    const std::vector<MeetTheFleetCell*> cells = cellsOf(layer->getCells());
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_NE(cells[0]->getPicture(), nullptr);
    EXPECT_EQ(cells[0]->getName2()->getString(), "Z-1");
    EXPECT_EQ(cells[0]->getRange()->getString(), "Range: 2,000 km");
    EXPECT_EQ(cells[1]->getPicture(), nullptr);
    EXPECT_EQ(cells[1]->getName()->getString(), "GHOST");
    EXPECT_EQ(cells[1]->getSpeed()->getString(), "Speed: 90 km/h");
    EXPECT_EQ(cells[1]->getRange()->getString(), "");
    EXPECT_EQ(cells[1]->getType()->getString(), "");
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(cells[i]->getPicture(), nullptr);
        EXPECT_EQ(cells[i]->getName()->getString(), "");
        EXPECT_EQ(cells[i]->getSpeed()->getString(), "");
    }
}

TEST_F(FleetTest, TheBackButtonAndTheBackKeyLeadToTheStartPage) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        setUpPages();
        watchStartPage();
        MeetTheFleet* page = MeetTheFleet::createMeetTheFleet();
        ASSERT_NE(page, nullptr);
        scene_->addLayer(page);
        const orv::AppScene::Margin margin = scene_->getMargin();
        auto leave = [&] {
            if (byKey)
                backKey();
            else
                tap(engine::Vec2(margin.left + 10.0f, margin.topEdge));
        };
        // While animating in: nothing.
        step();
        leave();
        EXPECT_EQ(startPages, 0);
        run(0.6f);
        EXPECT_TRUE(page->eventsActive());
        leave();
        EXPECT_EQ(startPages, 1);
        EXPECT_FALSE(page->eventsActive());
        // A second press while it leaves asks for no second start page.
        leave();
        EXPECT_EQ(startPages, 1);
        run(0.3f);
        EXPECT_FALSE(onScene(page));
        EXPECT_NE(scene_->getLayerWithName("start"), nullptr);
        tearDownPages();
        startPages = 0;
    }
}

TEST_F(FleetTest, TheLoadingDelayCreatesTheGameOnThe21stUpdateOfQuarterSecondFrames) {
    setUpPages();
    int games = 0;
    int frame = 0;
    int createdOnFrame = 0;
    Screens::table().game = [&](int level, const std::string& levelFile) {
        ++games;
        createdOnFrame = frame;
        EXPECT_EQ(level, 1);
        EXPECT_EQ(levelFile, "");
        orv::AppLayer* game = orv::AppLayer::create();
        game->setName("game");
        return game;
    };
    LoadingGameLayer* layer = LoadingGameLayer::createLoadingGameLayer(1, "");
    ASSERT_NE(layer, nullptr);
    scene_->addLayer(layer);
    for (frame = 1; frame <= 20; ++frame) step(0.25f);
    EXPECT_EQ(games, 0);
    EXPECT_FLOAT_EQ(layer->getDelay(), 0.0f);
    frame = 21;
    step(0.25f);
    EXPECT_EQ(games, 1);
    EXPECT_EQ(createdOnFrame, 21);
    EXPECT_NE(scene_->getLayerWithName("game"), nullptr);
    for (frame = 22; frame <= 30; ++frame) step(0.25f);
    EXPECT_EQ(games, 1);
    EXPECT_FALSE(onScene(layer));
}

TEST_F(FleetTest, WhenNoGameCanBeBuiltThePageTheMapWasChosenOnComesBack) {
    // With the map page the level came from it; without one (a table that lacks it), the
    // start page.
    for (const bool withMaps : {true, false}) {
        setUpPages();
        watchStartPage();
        if (withMaps)
            watchMapPage();
        else
            Screens::table().mapPage = nullptr;
        Screens::table().game = [](int, const std::string&) {
            return static_cast<orv::AppLayer*>(nullptr);
        };
        startPages = mapPages = 0;
        LoadingGameLayer* layer = LoadingGameLayer::createLoadingGameLayer(7, "broken");
        ASSERT_NE(layer, nullptr);
        scene_->addLayer(layer);
        testing::internal::CaptureStderr();
        run(5.1f);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("level 7"), std::string::npos) << err;
        EXPECT_NE(err.find(withMaps ? "back to the map page" : "back to the start page"),
                  std::string::npos)
            << err;
        EXPECT_EQ(mapPages, withMaps ? 1 : 0);
        EXPECT_EQ(startPages, withMaps ? 0 : 1);
        run(0.5f);
        EXPECT_FALSE(onScene(layer));
        EXPECT_NE(scene_->getLayerWithName(withMaps ? "maps" : "start"), nullptr);
        tearDownPages();
    }
}

}  // namespace
