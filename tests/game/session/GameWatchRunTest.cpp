// Watching the last game in a real run: the game's own application loop on the null renderer,
// level 1 at difficulty 0 started directly (as `--level 1 --difficulty 0`), played by the built-in
// pilot on its road (a pause, then a crash after three landings). At the game over the pilot
// presses the watch button; the game is played again from its recording under the watch layer while
// the viewer's own touches and keys go to the watch alone; the back key skips it to its end,
// silently; then the game-over screen comes back on the same field, and the pilot goes to the menus
// and quits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/AppData.h"
#include "data/GameStatistics.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputInjector.h"
#include "engine/scene/Label.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "interface/GameOverLayer.h"
#include "interface/GameOverNavigation.h"
#include "interface/GameWatchLayer.h"
#include "menus/CircularButton.h"
#include "menus/StartPage.h"
#include "pilot/Autopilot.h"
#include "pilot/ScreenLook.h"
#include "replay/WorldHash.h"
#include "screens/ScreenSetup.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"
#include "session/Game.h"
#include "tests/game/ScriptedRun.h"
#include "world/Airplane.h"

namespace {

using ScreenLook::findLayer;

GameOverLayer* shownGameOver() {
    auto* over = findLayer<GameOverLayer>(orv::AppScene::getInstance(), 1);
    return over && over->eventsActive() && over->getNavigation() ? over : nullptr;
}

struct Seen {
    std::uint64_t playedHash = 0;
    std::int64_t playedLanded = -1;
    double playedTime = 0.0;
    bool watchButton = false;
    // While watching.
    int watchFrames = 0;
    bool playerSet = false;
    bool gameOverGone = false;
    std::string watchTitle;
    int viewerDragAt = -1;  // watch frame of the viewer's drag over an aircraft
    int backAt = -1;
    bool skipping = false;
    bool silentWhileSkipping = false;
    std::string skippingTitle;
    // After it.
    bool watchEnded = false;
    std::uint64_t watchedHash = 0;
    std::int64_t watchedLanded = -1;
    double watchedTime = 0.0;
    bool playerCleared = false;
    bool soundBack = false;
    bool watchLayerGone = false;
    bool gameOverBack = false;
    bool watchButtonAgain = false;
    std::string gamesPlayedAfterWatch;
    bool startPage = false;
};

TEST(GameWatchRunTest, AWatchedGameEndsAsItWasPlayedAndBackSkipsToTheGameOver) {
    scriptedrun::prepareRun(std::string(TARMIVA_TEST_TMP) + "/watch-run");
    engine::seedRandom(1u);

    Autopilot::Options pilot;
    pilot.seed = 1u;
    pilot.road = true;
    pilot.skipWatchAfterFrames = 1 << 30;  // the test skips, with the back key
    Seen seen;
    bool watched = false;
    auto script = [&](int) {
        Game* game = Game::current();
        engine::Application* app = engine::Application::getInstance();
        if (!game) {
            if (seen.watchEnded && findLayer<StartPage>(orv::AppScene::getInstance(), 1))
                seen.startPage = true;
            return;
        }
        if (game->isWatching()) {
            if (!watched) {
                watched = true;
                seen.playerSet = app->getInputPlayer() != nullptr;
                seen.gameOverGone =
                    findLayer<GameOverLayer>(orv::AppScene::getInstance(), 1) == nullptr;
            }
            ++seen.watchFrames;
            auto* layer = findLayer<GameWatchLayer>(orv::AppScene::getInstance(), 1);
            if (seen.watchFrames == 2 && layer) seen.watchTitle = layer->getCaption()->getString();
            // The viewer drags from an aircraft across the field: were it to reach the game, the
            // aircraft would follow a new path and the watch would end elsewhere.
            if (seen.viewerDragAt < 0 && !game->objects.empty()) {
                const engine::Vec2 from = game->objects.front()->getPosition();
                engine::InputInjector::touchBegan(0, from);
                engine::InputInjector::touchMoved(0, from + engine::Vec2(60.0f, 40.0f));
                engine::InputInjector::touchMoved(0, from + engine::Vec2(200.0f, 90.0f));
                engine::InputInjector::touchEnded(0, from + engine::Vec2(200.0f, 90.0f));
                seen.viewerDragAt = seen.watchFrames;
            }
            if (seen.viewerDragAt > 0 && seen.backAt < 0 &&
                seen.watchFrames >= seen.viewerDragAt + 30) {
                engine::InputInjector::backKey();
                seen.backAt = seen.watchFrames;
            }
            if (seen.backAt > 0 && !seen.skipping && game->isSkippingWatch()) {
                seen.skipping = true;
                seen.silentWhileSkipping = orv::AppSound::getInstance()->areEffectsHeld() &&
                                           orv::AppSound::getInstance()->playSound("btn-press") < 0;
                if (layer) seen.skippingTitle = layer->getCaption()->getString();
            }
            return;
        }
        if (Game::gameStatus != GAME_OVER) return;
        if (!watched && seen.playedLanded < 0) {
            // The played game's game over, before any screen over it changes the field.
            seen.playedHash = WorldHash::of(game);
            seen.playedLanded = game->getStatistics()->getPlanesLanded();
            seen.playedTime = game->gameTime;
        }
        GameOverLayer* over = shownGameOver();
        if (!watched && over && !seen.watchButton) {
            CircularButton* button = over->getNavigation()->getWatchButton();
            seen.watchButton = button != nullptr;
        }
        if (watched && !seen.watchEnded) {
            seen.watchEnded = true;
            seen.watchedHash = WorldHash::of(game);
            seen.watchedLanded = game->getStatistics()->getPlanesLanded();
            seen.watchedTime = game->gameTime;
            seen.playerCleared = app->getInputPlayer() == nullptr;
            seen.soundBack = !orv::AppSound::getInstance()->areEffectsHeld();
            seen.watchLayerGone =
                findLayer<GameWatchLayer>(orv::AppScene::getInstance(), 1) == nullptr;
            seen.gamesPlayedAfterWatch =
                engine::UserDefault::getInstance()->getStringForKey("totalGamesPlayed", "");
        }
        if (seen.watchEnded && over && !seen.gameOverBack) {
            seen.gameOverBack = true;
            seen.watchButtonAgain = over->getNavigation()->getWatchButton() != nullptr;
        }
    };

    {
        scriptedrun::ScriptedGame run([] { return ScreenSetup::startLevelDirectly(1, 0); }, script);
        Autopilot::install(pilot);
        engine::ApplicationOptions options = scriptedrun::runOptions(30000);
        options.backend = engine::BackendKind::Null;
        EXPECT_EQ(engine::Application::getInstance()->run(run, options), 0);
        Autopilot::uninstall();
        engine::Application::shutdown();
    }

    // The game over had the watch button.
    ASSERT_GE(seen.playedLanded, 3) << "the road crashes after three landings";
    EXPECT_TRUE(seen.watchButton);
    // The watch played under its own layer, with the input player set.
    EXPECT_TRUE(seen.playerSet);
    EXPECT_TRUE(seen.gameOverGone);
    EXPECT_EQ(seen.watchTitle, "REPLAY ×2");
    EXPECT_GT(seen.viewerDragAt, 0) << "no aircraft came while watching";
    EXPECT_GT(seen.backAt, 0);
    EXPECT_TRUE(seen.skipping) << "the back key skips the watch";
    EXPECT_TRUE(seen.silentWhileSkipping);
    EXPECT_EQ(seen.skippingTitle, "TO THE END…");
    // It ended where the played game ended, to the bit.
    ASSERT_TRUE(seen.watchEnded);
    EXPECT_EQ(seen.watchedLanded, seen.playedLanded);
    EXPECT_DOUBLE_EQ(seen.watchedTime, seen.playedTime);
    EXPECT_EQ(seen.watchedHash, seen.playedHash);
    // And left nothing behind: the user's input reaches the game again, the sound is back, the
    // watch layer is gone, no second result was written, and the game-over screen came back
    // with its watch button.
    EXPECT_TRUE(seen.playerCleared);
    EXPECT_TRUE(seen.soundBack);
    EXPECT_TRUE(seen.watchLayerGone);
    EXPECT_EQ(seen.gamesPlayedAfterWatch, "1");
    EXPECT_TRUE(seen.gameOverBack);
    EXPECT_TRUE(seen.watchButtonAgain);
    // The pilot's menu press then worked: the start page came and the run ended by itself.
    EXPECT_TRUE(seen.startPage);
}

}  // namespace
