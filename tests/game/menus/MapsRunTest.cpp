// Every map played from the menus in a real run of the game: the application's own frame loop
// (no pixels), the splash as the first screen, and taps injected as SDL events through the
// platform's pump and the event dispatcher, the road the built-in pilot's finger takes. For
// each of the six maps in turn the walk brings a level group to the middle of the start page
// and touches it (TRAINING, CLASSIC, RUSH HOUR, then again), brings the map to the middle of
// the map page and touches it, waits for the loading layer's game, notes the level that was
// built and the difficulty it plays, pauses with the back key and leaves through the pause
// layer's navigation button, which brings the start page back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/AppLevels.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputInjector.h"
#include "frame/AppScene.h"
#include "interface/GameInterface.h"
#include "interface/GameInterfacePause.h"
#include "menus/DifficultyLayer.h"
#include "menus/MapPage.h"
#include "menus/StartPage.h"
#include "pilot/ScreenLook.h"
#include "session/Game.h"
#include "tests/game/ScriptedRun.h"

namespace {

using scriptedrun::layer;
using scriptedrun::runOptions;
using scriptedrun::ScriptedGame;
using scriptedrun::tapAt;

TEST(MapsRunTest, EachMapIsStartedByTouchesFromTheStartPageAndIsTheOneThatLoads) {
    scriptedrun::prepareRun(std::string(TARMIVA_TEST_TMP) + "/maps-run-data");
    // Every map open (a best of 10 on each map before it) and a first game already played, so
    // no instruction pages come over the levels.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int level = 1; level <= 5; ++level)
        store->setStringForKey(AppLevels::highScoreKey(level), "10,0,0");
    store->setStringForKey("totalGamesPlayed", "1");
    store->flush();
    engine::UserDefault::destroyInstance();

    // The screens at 1136 x 640: the middle of a carousel and its neighbours 400 points away.
    constexpr float kMiddleX = 568.0f;
    constexpr float kStep = 400.0f;
    constexpr float kGroupsY = 310.0f;
    constexpr float kMapsY = 290.0f;
    constexpr int kLookFrames = 12;  // frames a screen is looked at before a touch
    constexpr int kSnapFrames = 40;  // frames a carousel takes to snap
    constexpr int kMaps = 6;

    struct Played {
        int level;
        int difficulty;
    };
    std::vector<Played> played;
    int wanted = 0;  // the map (and group) the walk is on
    int wait = 0;
    bool inGame = false;  // a game has been noted and has not gone yet

    // One touch towards `want` on a carousel whose middle holds `focus`: a neighbour when the
    // wanted card is beside it, the middle card when it is there.
    auto towards = [&](long focus, long want, float y) {
        const float dx = focus < want ? kStep : focus > want ? -kStep : 0.0f;
        tapAt(engine::Vec2(kMiddleX + dx, y));
        wait = focus == want ? -1000 : -kSnapFrames;
    };
    auto script = [&](int) {
        if (wanted >= kMaps) return;
        ++wait;
        if (Game* game = Game::current()) {
            if (!inGame) {
                played.push_back({game->getLevelId(), DifficultyLayer::getDifficultyLevel()});
                inGame = true;
                wait = 0;
            }
            if (wait < kLookFrames) return;
            if (Game::gameStatus == 1) {
                engine::InputInjector::backKey();
                wait = 0;
            } else if (auto* pause = dynamic_cast<GameInterfacePause*>(
                           layer(GameInterface::PAUSE_LAYER_NAME))) {
                if (!pause->eventsActive()) return;
                tapAt(ScreenLook::menuItemCentre(pause, GameInterfacePause::NAVIGATION_TAG));
                wait = -1000;
                ++wanted;
                if (wanted == kMaps) engine::InputInjector::quit();
            }
            return;
        }
        inGame = false;
        if (auto* maps = dynamic_cast<MapPage*>(layer(MapPage::LAYER_NAME))) {
            if (!maps->eventsActive()) {
                wait = 0;
                return;
            }
            if (wait >= kLookFrames) towards(maps->getFocusIndex(), wanted, kMapsY);
            return;
        }
        if (auto* start = dynamic_cast<StartPage*>(layer(StartPage::LAYER_NAME))) {
            if (!start->eventsActive()) {
                wait = 0;
                return;
            }
            if (wait >= kLookFrames) towards(start->getFocusIndex(), wanted % 3, kGroupsY);
        }
    };

    ScriptedGame game(script);
    engine::ApplicationOptions options = runOptions(8000);
    options.backend = engine::BackendKind::Null;
    engine::Application* app = engine::Application::getInstance();
    testing::internal::CaptureStderr();
    const int status = app->run(game, options);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 0);
    EXPECT_LT(app->getFrameCount(), 8000) << "the walk did not reach the end";
    ASSERT_EQ(played.size(), static_cast<std::size_t>(kMaps)) << err;
    const std::vector<AppLevel>& maps = AppLevels::getInstance()->getMaps();
    ASSERT_EQ(maps.size(), static_cast<std::size_t>(kMaps));
    for (int i = 0; i < kMaps; ++i) {
        EXPECT_EQ(played[i].level, maps[i].id) << "map " << i;
        EXPECT_EQ(played[i].difficulty, i % 3) << "map " << i;
    }
    EXPECT_EQ(err.find("could not be built"), std::string::npos) << err;
    engine::Application::shutdown();
    ScreenSetup::install();
}

}  // namespace
