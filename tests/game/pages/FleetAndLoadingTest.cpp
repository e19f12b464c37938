// The fleet page and the loading layer: the row of five cells and its scale against the
// visible width, the page's scrolling when its row does not fit, its texts in the current
// language, a fleet file that is short or lacks keys, the fleet page's way back, and the
// loading layer's wait of five seconds of frames before the game (or the map page it came from).
#include <gtest/gtest.h>

#include <algorithm>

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
        for (engine::Node* row : {static_cast<engine::Node*>(page->getCells()),
                                  static_cast<engine::Node*>(loading->getCells())}) {
            EXPECT_EQ(row->getPosition(), scene_->getMargin().center);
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

// A row wider than the page moves by drag and wheel within its ends; a row that fits stays.
TEST_F(FleetTest, TheRowScrollsByDragAndWheelOnlyWhenItDoesNotFit) {
    struct Case {
        float windowWidth;
        float range;  // half of what the row is wider than the page
    };
    for (const Case c : {Case{960.0f, 0.5f * (1125.0f - 960.0f)}, Case{1600.0f, 0.0f}}) {
        setUpPages(engine::BackendKind::Null, c.windowWidth, 640.0f);
        SCOPED_TRACE(c.windowWidth);
        MeetTheFleet* page = MeetTheFleet::createMeetTheFleet();
        ASSERT_NE(page, nullptr);
        scene_->addLayer(page);
        run(0.6f);
        ASSERT_TRUE(page->eventsActive());
        EXPECT_NEAR(page->getScrollRange(), c.range, 1e-3f);
        const engine::Vec2 centre = scene_->getMargin().center;
        auto rowX = [&] { return page->getCells()->getPositionX() - centre.x; };

        // A drag to the left shows the right end and stops there.
        engine::RefPtr<engine::Touch> finger = touchDown(centre);
        touchMove(finger, centre + engine::Vec2(-40.0f, 0.0f));
        EXPECT_NEAR(rowX(), std::max(-40.0f, -c.range), 1e-3f);
        touchMove(finger, centre + engine::Vec2(-400.0f, 0.0f));
        touchUp(finger, centre + engine::Vec2(-400.0f, 0.0f));
        EXPECT_NEAR(rowX(), -c.range, 1e-3f);

        // The wheel turned towards the player moves it back, one step at a time.
        engine::Vec2 wheel(0.0f, 1.0f);
        director_->getEventDispatcher()->dispatchCustomEvent(engine::Application::kMouseWheelEvent,
                                                             &wheel);
        EXPECT_NEAR(rowX(), std::min(-c.range + MeetTheFleet::WHEEL_STEP, c.range), 1e-3f);
        wheel = engine::Vec2(0.0f, 5.0f);
        director_->getEventDispatcher()->dispatchCustomEvent(engine::Application::kMouseWheelEvent,
                                                             &wheel);
        EXPECT_NEAR(rowX(), c.range, 1e-3f);

        // A wider window lays the page out again: the row fits and stands centred.
        view_->setFrameSize(1600.0f, 640.0f);
        scene_->resetLayout();
        director_->getEventDispatcher()->dispatchCustomEvent("SCREEN_SIZE_CHANGED");
        EXPECT_FLOAT_EQ(page->getScrollRange(), 0.0f);
        EXPECT_EQ(page->getCells()->getPosition(), scene_->getMargin().center);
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
