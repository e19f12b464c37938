// Instruction pages over a real game of the first shipped level: the game waits (status 0,
// no per-frame update) while the pages are up, and starts when they end, whether the player
// steps through all of them or dismisses them with the shade. After a first finished game
// and with the level set seen, the game starts at once.
#include <gtest/gtest.h>

#include "PagesTestSupport.h"
#include "data/AppLevels.h"
#include "frame/SafeArea.h"
#include "frame/Screens.h"
#include "pages/LevelInstructionsLayer.h"
#include "screens/ScreenSetup.h"
#include "session/Game.h"
#include "world/GameGlobals.h"
#include "world/PathControl.h"

namespace {

class InstructionsOverGameTest : public pagetest::PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        SafeArea::destroyInstance();
        GameGlobals::resetGlobals();
        PathControl::Path::clearPathList();
        ScreenSetup::install();
        scene_->setDesignResolutionMobile(engine::Size(960.0f, 640.0f));
        scene_->setDesignResolutionTablet(engine::Size(2048.0f, 1536.0f));
        scene_->setDesignRatio(960.0f, 640.0f);
        AppLevels::getInstance()->readData();
        AppData::getInstance()->loadData();
    }
    void TearDown() override {
        if (game) game->removeFromParent();
        game = nullptr;
        PathControl::Path::clearPathList();
        PagesTest::TearDown();
    }
    Game* startLevel() {
        game = Game::createGame(1, "");
        if (game) scene_->addLayer(game.get());
        return game.get();
    }
    LevelInstructionsLayer* pagesOf(Game* g) const {
        for (engine::Node* child : g->getChildren())
            if (auto* pages = dynamic_cast<LevelInstructionsLayer*>(child)) return pages;
        return nullptr;
    }
    engine::RefPtr<Game> game;
};

TEST_F(InstructionsOverGameTest, TheGameWaitsForThePagesAndTheBackKeyStartsItWithoutAPause) {
    Game* g = startLevel();
    ASSERT_NE(g, nullptr);
    LevelInstructionsLayer* pages = pagesOf(g);
    ASSERT_NE(pages, nullptr);
    EXPECT_GT(pages->getPageCount(), 1);
    run(2.0f);
    EXPECT_EQ(Game::gameStatus, GAME_NOT_STARTED);
    EXPECT_EQ(g->getGameTime(), 0.0);
    tap(engine::Vec2(480, 320));  // the panel: the next page, the game still waits
    EXPECT_EQ(pages->getPageIndex(), 1);
    EXPECT_EQ(Game::gameStatus, GAME_NOT_STARTED);
    tap(engine::Vec2(480, 620));  // the shade: nothing is skipped
    EXPECT_EQ(pages->getPageIndex(), 1);
    EXPECT_EQ(Game::gameStatus, GAME_NOT_STARTED);
    // The back key closes the pages as their skip button does; the game that starts on that
    // key does not take it as a pause.
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    run(1.0f);
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    EXPECT_GT(g->getGameTime(), 0.5);
    EXPECT_EQ(pagesOf(g), nullptr);
}

TEST_F(InstructionsOverGameTest, PassingTheLastPageStartsTheGame) {
    Game* g = startLevel();
    ASSERT_NE(g, nullptr);
    LevelInstructionsLayer* pages = pagesOf(g);
    ASSERT_NE(pages, nullptr);
    run(1.5f);
    for (std::int64_t i = 1; i < pages->getPageCount(); ++i) tap(engine::Vec2(480, 320));
    EXPECT_EQ(Game::gameStatus, GAME_NOT_STARTED);
    tap(engine::Vec2(480, 320));
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
}

TEST_F(InstructionsOverGameTest, AfterAFirstFinishedGameTheGameStartsAtOnce) {
    engine::UserDefault::getInstance()->setStringForKey("totalGamesPlayed", "1");
    engine::UserDefault::getInstance()->setBoolForKey("SHOW_FIRST_TIME_TUTORIAL_FOR_LEVEL_none",
                                                      false);
    Game* g = startLevel();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(pagesOf(g), nullptr);
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
}

}  // namespace
