// A record made on one map at one difficulty, by a game process of its own, seen by the menus of
// a fresh launch on the store that process left: on that map's card at that difficulty only,
// and under the group of that difficulty on the start page. (The menus run in this test's own
// process, which keeps SDL's state to the end: it runs without the leak check that the game's
// processes get.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlaySupport.h"
#include "data/AppLevels.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/widgets/TableView.h"
#include "menus/DifficultyLayer.h"
#include "menus/MapPage.h"
#include "menus/MapPageCell.h"
#include "menus/StartPage.h"
#include "menus/StartPageCell.h"
#include "tests/game/menus/MenusTestSupport.h"

namespace {

using namespace playsupport;

// The menus on the store a game process left: a fresh launch reading it from disk.
class E2eRecords : public menustest::MenusTest {
protected:
    // The record line of every card of `page` (each brought to the middle in turn).
    template <typename Cell, typename Page, typename Label>
    std::vector<std::string> lines(Page* page, long count, Label label) {
        std::vector<std::string> out;
        for (long i = 0; i < count; ++i) {
            page->gotoTableCell(i);
            step();
            auto* cell = dynamic_cast<Cell*>(page->getCarousel()->cellAtIndex(i));
            out.push_back(cell && (cell->*label)() ? (cell->*label)()->getString() : "?");
        }
        return out;
    }
};

TEST_F(E2eRecords, ARecordOnMap3AtDifficulty2ShowsOnItsCardThereAndNowhereElseAfterARestart) {
    const std::string dir = scratch("records");
    // Harbour Lights has a best of 10 at difficulty 0, which opens Frostpeak.
    engine::UserDefault::setDataPath(dir + "/data");
    engine::UserDefault::destroyInstance();
    std::filesystem::create_directories(dir + "/data");
    AppLevels::getInstance()->setHighScoreForLevel(2, 0, 10, 0, 0);
    engine::UserDefault::destroyInstance();

    // One game on Frostpeak in the full schedule, in a process of its own.
    const ProcessRun game =
        play(dir,
             "--null-renderer --level 3 --difficulty 2 --autoplay --road --seed 1 "
             "--frames 15000");
    ASSERT_EQ(game.exitCode, 0) << game.out << game.err;
    expectCleanStderr(game);
    const std::vector<GameLine> games = gameLines(game.out);
    ASSERT_EQ(games.size(), 1u) << game.out;
    ASSERT_GT(games[0].landed, 0) << game.out;
    // The road crashes after a few landings: too few to open the map after Frostpeak.
    ASSERT_LT(games[0].landed, AppLevels::UNLOCK_LANDINGS) << game.out;
    const std::string best = "BEST: " + std::to_string(games[0].landed);

    // The menus of a fresh launch on that data folder.
    launch(engine::BackendKind::Null, {}, dir + "/data");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("high-score-level-3-difficulty-2"),
              std::to_string(games[0].landed) + ",0,0");
    EXPECT_EQ(store->getStringForKey("high-score-level-3"),
              std::to_string(games[0].landed) + ",0,0");
    // Maps 4 and later wait for a best of 10 on the map before each.
    const std::vector<std::string> locked = {"Land 10 on Frostpeak to open",
                                             "Land 10 on Ember Isle to open",
                                             "Land 10 on Gyre Platform to open"};
    auto row = [&locked](std::vector<std::string> open) {
        open.insert(open.end(), locked.begin(), locked.end());
        return open;
    };
    const std::vector<std::vector<std::string>> expected = {
        row({"BEST: 0", "BEST: 10", "BEST: 0"}),
        row({"BEST: 0", "BEST: 0", "BEST: 0"}),
        row({"BEST: 0", "BEST: 0", best}),
    };
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        DifficultyLayer::setDifficultyLevel(difficulty);
        MapPage* page = show(MapPage::createMapPage());
        EXPECT_EQ(lines<MapPageCell>(page, 6, &MapPageCell::getRecordLabel), expected[difficulty])
            << "difficulty " << difficulty;
        page->removeAppLayer();
        run(0.5f);
    }
    // Under the start page's groups: the best over all maps at each group's difficulty.
    StartPage* start = show(StartPage::createStartPage());
    EXPECT_EQ(lines<StartPageCell>(start, 3, &StartPageCell::getBestLabel),
              (std::vector<std::string>{"BEST: 10", "BEST: 0", best}));
}

}  // namespace
