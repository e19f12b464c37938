// The map page on the real launch: each card's best at the chosen difficulty and the locked
// maps, the stored focus, touching side, middle and locked cards, the ways back to the groups,
// and a catalogue map whose folder or picture is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MenusTestSupport.h"
#include "data/AppLevels.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TableView.h"
#include "menus/DifficultyLayer.h"
#include "menus/MapPage.h"
#include "menus/MapPageCell.h"
#include "screens/ScreenSetup.h"

using engine::Vec2;
using menustest::StandInLayer;

namespace {

// Where the carousel's middle card and its neighbours stand, design points.
const Vec2 kMiddle(480.0f, 300.0f);
const Vec2 kRightSide(880.0f, 300.0f);
const Vec2 kLeftSide(80.0f, 300.0f);

using Store = std::function<void(engine::UserDefault*)>;

// Bests stored the way a store from before the records per difficulty holds them.
Store oldBests(std::vector<std::pair<int, int>> bests, Store more = {}) {
    return [bests, more](engine::UserDefault* store) {
        for (const auto& [level, landed] : bests)
            store->setStringForKey(AppLevels::highScoreKey(level), std::to_string(landed) + ",0,0");
        if (more) more(store);
    };
}

class MapPageTest : public menustest::MenusTest {
protected:
    void TearDown() override {
        // The catalogue is the process's: back to the shipped one.
        engine::FileUtils::getInstance()->setSearchPaths({GameApplication::SEARCH_PATH});
        AppLevels::getInstance()->readData();
        MenusTest::TearDown();
    }
    /// A fresh launch with `store` applied, the difficulty and focus stored, the page shown.
    MapPage* showPage(int difficulty, int focus, const Store& store = {}) {
        launch(engine::BackendKind::Null, [&](engine::UserDefault* s) {
            s->setIntegerForKey(DifficultyLayer::DIFFICULTY_KEY, difficulty);
            s->setIntegerForKey(MapPage::LAST_MAP_FOCUS, focus);
            if (store) store(s);
        });
        return show(MapPage::createMapPage());
    }
    static MapPageCell* cell(MapPage* page, long index) {
        return dynamic_cast<MapPageCell*>(page->getCarousel()->cellAtIndex(index));
    }
    /// The record line of every card, each brought to the middle in turn.
    std::vector<std::string> recordLines(MapPage* page) {
        std::vector<std::string> lines;
        for (long i = 0; i < static_cast<long>(page->getCards().size()); ++i) {
            page->gotoTableCell(i);
            step();
            MapPageCell* c = cell(page, i);
            lines.push_back(c && c->getRecordLabel() ? c->getRecordLabel()->getString() : "?");
        }
        return lines;
    }
    int storedFocus() const {
        return engine::UserDefault::getInstance()->getIntegerForKey(MapPage::LAST_MAP_FOCUS, -100);
    }
};

TEST_F(MapPageTest, EachCardShowsItsMapsBestAtTheChosenDifficultyOrWhatOpensIt) {
    // Cedar Field 8 and Harbour Lights 10 from an old store (every difficulty); Frostpeak 14 at
    // the full schedule only. Ember Isle opens (Frostpeak's best is 14), Gyre Platform and
    // Crosswind Valley do not.
    const Store bests = oldBests({{1, 8}, {2, 10}}, [](engine::UserDefault* s) {
        s->setStringForKey(AppLevels::highScoreKey(3), "14,0,0");
        for (int d = 0; d < AppLevels::DIFFICULTIES; ++d)
            s->setStringForKey(AppLevels::highScoreKey(3, d), d == 2 ? "14,0,0" : "0,0,0");
    });
    const std::string lockedGyre = "Land 10 on Ember Isle to open";
    const std::string lockedValley = "Land 10 on Gyre Platform to open";
    struct Case {
        int difficulty;
        const char* subtitle;
        std::vector<std::string> lines;
    } cases[] = {
        {0,
         "Light traffic",
         {"BEST: 8", "BEST: 10", "BEST: 0", "BEST: 0", lockedGyre, lockedValley}},
        {1,
         "Busy traffic",
         {"BEST: 8", "BEST: 10", "BEST: 0", "BEST: 0", lockedGyre, lockedValley}},
        {2,
         "Non-stop traffic",
         {"BEST: 8", "BEST: 10", "BEST: 14", "BEST: 0", lockedGyre, lockedValley}},
        // Any other stored difficulty plays the full schedule, and shows its records.
        {7,
         "Non-stop traffic",
         {"BEST: 8", "BEST: 10", "BEST: 14", "BEST: 0", lockedGyre, lockedValley}},
    };
    for (const Case& c : cases) {
        MapPage* page = showPage(c.difficulty, 0, bests);
        ASSERT_EQ(page->getCards().size(), 6u);
        EXPECT_EQ(page->getDifficulty(), c.difficulty);
        ASSERT_NE(page->getSubtitle(), nullptr);
        EXPECT_EQ(page->getSubtitle()->getString(), c.subtitle);
        EXPECT_EQ(recordLines(page), c.lines) << c.difficulty;
        for (long i = 0; i < 6; ++i) {
            page->gotoTableCell(i);
            step();
            MapPageCell* card = cell(page, i);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->getLock() != nullptr, i >= 4) << i;
            EXPECT_FALSE(card->isPlain()) << i;
        }
        page->removeAppLayer();
        run(0.3f);
    }
}

TEST_F(MapPageTest, StoredFocusIsClampedToTheMapsAndWrittenBackWhenThePageGoes) {
    struct Case {
        int stored;
        long shown;
    } cases[] = {{3, 3}, {0, 0}, {99, 5}, {-4, 0}};
    for (const Case& c : cases) {
        MapPage* page = showPage(1, c.stored);
        EXPECT_EQ(page->getFocusIndex(), c.shown) << c.stored;
        EXPECT_FLOAT_EQ(page->getCarousel()->getContentOffset().x,
                        -static_cast<float>(c.shown) * MapPage::getDefaultCellWidth());
        MapPageCell* middle = cell(page, c.shown);
        ASSERT_NE(middle, nullptr);
        EXPECT_FLOAT_EQ(middle->getContentNode()->getScaleX(), MapPageCell::SELECTED_SCALE);
        page->removeAppLayer();
        run(0.5f);
        EXPECT_EQ(storedFocus(), c.shown) << c.stored;
    }
}

TEST_F(MapPageTest, ASideCardComesToTheMiddleTheMiddleOneStartsItsMapALockedOneDoesNot) {
    std::vector<int> loads;
    // Frostpeak open (Harbour Lights has 10), Ember Isle locked.
    MapPage* page = showPage(2, 2, oldBests({{2, 10}}));
    Screens::table().loadingLayer = [&loads](int level, const std::string&) {
        loads.push_back(level);
        return StandInLayer::create("LOADING");
    };

    tap(kRightSide);
    EXPECT_EQ(page->getFocusIndex(), 3);
    run(0.6f);
    MapPageCell* locked = cell(page, 3);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(locked->getLock(), nullptr);
    tap(kMiddle);  // locked: its padlock shakes, nothing starts
    run(0.05f);
    EXPECT_NE(locked->getLock()->getRotation(), 0.0f);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(page->eventsActive());
    run(0.5f);
    EXPECT_FLOAT_EQ(locked->getLock()->getRotation(), 0.0f);

    tap(kLeftSide);
    EXPECT_EQ(page->getFocusIndex(), 2);
    run(0.6f);
    tap(kMiddle);
    EXPECT_EQ(loads, (std::vector<int>{3}));
    EXPECT_FALSE(page->eventsActive());
    EXPECT_EQ(storedFocus(), 2);
    tap(kMiddle);  // the page is leaving: a second touch starts nothing
    EXPECT_EQ(loads.size(), 1u);
    run(0.6f);
    EXPECT_NE(layer("LOADING"), nullptr);
    EXPECT_EQ(layer(MapPage::LAYER_NAME), nullptr);
}

TEST_F(MapPageTest, TheBackKeyAndTheBackTitleLeadBackToTheGroups) {
    for (const bool key : {true, false}) {
        int startPages = 0;
        MapPage* page = showPage(0, 0);
        Screens::table().startPage = [&startPages] {
            ++startPages;
            return StandInLayer::create("GROUPS");
        };
        if (key)
            backKey();
        else
            tap(centreOf(page->getMenu()->getChildByTag(MapPage::TAG_BACK)));
        EXPECT_EQ(startPages, 1) << key;
        EXPECT_FALSE(page->eventsActive());
        backKey();  // leaving already
        EXPECT_EQ(startPages, 1) << key;
        run(0.6f);
        EXPECT_NE(layer("GROUPS"), nullptr);
        EXPECT_EQ(layer(MapPage::LAYER_NAME), nullptr);
        layer("GROUPS")->removeFromParent();
    }
}

TEST_F(MapPageTest, AMapWithoutItsFolderOrPictureIsAPlainCardAndIsRefusedBackToThisPage) {
    // The shipped catalogue with two more maps: "Ghost Reef" has no folder at all, "Quiet Bay"
    // a level file but no picture. Every map is open.
    launch(
        engine::BackendKind::Null,
        oldBests({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}},
                 [](engine::UserDefault* s) { s->setIntegerForKey(MapPage::LAST_MAP_FOCUS, 6); }));
    const std::string extra = menustest::scratchDir() + "/extra";
    std::filesystem::remove_all(extra);
    const std::filesystem::path shipped = std::string(TARMIVA_ASSETS_DIR) + "/2.0/levels/classic";
    std::filesystem::create_directories(extra + "/levels/classic/level-08");
    std::filesystem::copy_file(shipped / "level-01" / "level.xml",
                               extra + "/levels/classic/level-08/level.xml");
    std::ifstream in(shipped / "index.xml");
    std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string more =
        "<dict><key>id</key><integer>7</integer><key>name</key><string>Ghost Reef</string>"
        "<key>folder</key><string>level-07</string></dict>"
        "<dict><key>id</key><integer>8</integer><key>name</key><string>Quiet Bay</string>"
        "<key>folder</key><string>level-08</string></dict></array>";
    index.replace(index.rfind("</array>"), 8, more);
    std::ofstream(extra + "/levels/classic/index.xml") << index;
    engine::FileUtils::getInstance()->setSearchPaths(
        {extra, std::string(TARMIVA_ASSETS_DIR) + "/2.0"});
    AppLevels::getInstance()->readData();

    testing::internal::CaptureStderr();
    MapPage* page = show(MapPage::createMapPage());
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(page->getCards().size(), 8u);
    EXPECT_NE(err.find("levels/classic/level-07/level.xml: no such file; the map \"Ghost Reef\" "
                       "shows a plain card"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("levels/classic/level-08/preview.png: no such file; the map \"Quiet Bay\" "
                       "shows a plain card"),
              std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    for (long i = 0; i < 8; ++i) {
        page->gotoTableCell(i);
        step();
        MapPageCell* card = cell(page, i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->isPlain(), i >= 6) << i;
        EXPECT_EQ(card->getNameLabel()->getString(), page->getCards()[i].map.name);
    }

    // The middle card is Ghost Reef: the real loading layer, and the game that cannot be built
    // sends the player back here, the page saying nothing again about the plain cards.
    page->gotoTableCell(6);
    Screens::table().loadingLayer = ScreenSetup::gameScreens().loadingLayer;
    testing::internal::CaptureStderr();
    tap(kMiddle);
    run(0.6f);
    EXPECT_EQ(layer(MapPage::LAYER_NAME), nullptr);
    run(5.5f);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("level-07/level.xml: level file not found"), std::string::npos) << err;
    EXPECT_NE(err.find("could not be built; back to the map page"), std::string::npos) << err;
    EXPECT_EQ(err.find("plain card"), std::string::npos) << err;
    auto* back = dynamic_cast<MapPage*>(layer(MapPage::LAYER_NAME));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFocusIndex(), 6);
    EXPECT_TRUE(back->eventsActive());
}

}  // namespace
