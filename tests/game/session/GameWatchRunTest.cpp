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
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/View.h"
#include "engine/events/EventDispatcher.h"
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

// The skip button is its round icon and its title: a tap on the title's centre skips the watch
// as one on the icon does, in the window the game was played in and in one resized during the
// watch (4:3 and wider: the field is fitted into it with black bars, so the tap's pixels are no
// longer the field's points). The game-over screen then comes back on the played game's state.
TEST(GameWatchRunTest, ATapOnTheSkipTitleSkipsTheWatch) {
    struct Window {
        float width, height;  // 0: not resized
    };
    for (const Window resized : {Window{0, 0}, Window{1024, 768}, Window{1600, 700}}) {
        SCOPED_TRACE(std::to_string(resized.width) + " x " + std::to_string(resized.height));
        scriptedrun::prepareRun(std::string(TARMIVA_TEST_TMP) + "/watch-skip-title");
        engine::seedRandom(1u);
        Autopilot::Options pilot;
        pilot.seed = 1u;
        pilot.road = true;
        pilot.skipWatchAfterFrames = 1 << 30;  // the test skips, with a tap on the title
        std::uint64_t playedHash = 0;
        int watchFrames = 0;
        int tappedAt = -1;
        bool titleVisible = false;
        bool barred = false;
        int skippedAt = -1;
        bool watchEnded = false;
        std::uint64_t watchedHash = 0;
        bool gameOverBack = false;
        scriptedrun::ScriptedGame* application = nullptr;
        auto script = [&](int) {
            Game* game = Game::current();
            if (!game) return;
            if (game->isWatching()) {
                ++watchFrames;
                if (watchFrames == 10 && resized.width > 0.0f) {
                    engine::Director::getInstance()->getView()->setFrameSize(resized.width,
                                                                             resized.height);
                    application->applicationScreenSizeChanged(static_cast<int>(resized.width),
                                                              static_cast<int>(resized.height));
                    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                        orv::AppLayer::SCREEN_SIZE_CHANGED);
                }
                auto* layer = findLayer<GameWatchLayer>(orv::AppScene::getInstance(), 1);
                if (watchFrames == 30 && layer) {
                    const engine::Vec2 title = ScreenLook::centreOf(layer->getSkipLabel());
                    const engine::Director* director = engine::Director::getInstance();
                    const engine::Rect visible(director->getVisibleOrigin(),
                                               director->getVisibleSize());
                    titleVisible = visible.containsPoint(title);
                    const engine::Rect viewport = director->getView()->getViewportRect();
                    barred = viewport.origin.x >= 2.0f || viewport.origin.y >= 2.0f;
                    engine::InputInjector::touchBegan(0, title);
                    engine::InputInjector::touchEnded(0, title);
                    tappedAt = watchFrames;
                }
                if (skippedAt < 0 && game->isSkippingWatch()) skippedAt = watchFrames;
                return;
            }
            if (Game::gameStatus != GAME_OVER) return;
            if (watchFrames == 0 && playedHash == 0) playedHash = WorldHash::of(game);
            if (watchFrames > 0 && !watchEnded) {
                watchEnded = true;
                watchedHash = WorldHash::of(game);
            }
            if (watchEnded && shownGameOver()) gameOverBack = true;
        };
        scriptedrun::ScriptedGame run([] { return ScreenSetup::startLevelDirectly(1, 0); }, script);
        application = &run;
        Autopilot::install(pilot);
        engine::ApplicationOptions options = scriptedrun::runOptions(30000);
        options.backend = engine::BackendKind::Null;  // the view still maps points to pixels
        EXPECT_EQ(engine::Application::getInstance()->run(run, options), 0);
        Autopilot::uninstall();
        engine::Application::shutdown();

        ASSERT_EQ(tappedAt, 30) << "the watch was not shown for 30 frames";
        EXPECT_TRUE(titleVisible);
        EXPECT_EQ(barred, resized.width > 0.0f) << "a resized window shows the field with bars";
        EXPECT_GT(skippedAt, tappedAt) << "the tap on the title did not skip";
        EXPECT_LE(skippedAt, tappedAt + 2) << "the tap is handled at the start of the next frame";
        EXPECT_TRUE(watchEnded);
        EXPECT_EQ(watchedHash, playedHash);
        EXPECT_TRUE(gameOverBack);
    }
}

}  // namespace
