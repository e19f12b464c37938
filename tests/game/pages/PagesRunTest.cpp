// The pages in a real run of the game: the application's own frame loop on the offscreen
// software renderer, the splash first, the menus linked to the pages as at start-up, and
// input injected through the platform's event pump. The walk: start page -> fleet page ->
// the back key -> settings -> tutorial -> through every page -> settings -> back -> start page ->
// the middle level group -> the map page -> the middle map -> loading layer -> five seconds
// later the first level with the instruction pages of a first launch over it -> the shade
// (nothing) -> the back key closes them -> the game plays -> quit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputInjector.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/GameApplication.h"
#include "frame/Screens.h"
#include "menus/MapPage.h"
#include "menus/SettingsPage.h"
#include "menus/SplashScreen.h"
#include "menus/StartPage.h"
#include "pages/LevelInstructionsLayer.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
#include "screens/ScreenSetup.h"
#include "session/Game.h"
#include "tests/game/ScriptedRun.h"

namespace {

using scriptedrun::itemCentre;
using scriptedrun::layer;
using scriptedrun::runOptions;
using scriptedrun::ScriptedGame;
using scriptedrun::tapAt;

TEST(PagesRunTest, FleetTutorialAndLoadingInARealRun) {
    scriptedrun::prepareRun(std::string(TARMIVA_TEST_TMP) + "/run-data");
    ScreenSetup::install();

    std::vector<std::string> seen;
    auto note = [&](const char* name) {
        seen.push_back(layer(name) ? name : std::string("missing ") + name);
    };
    const engine::Vec2 centre(568.0f, 320.0f);
    const engine::Vec2 mapCard(568.0f, 290.0f);
    int tutorialPages = 0;
    int loadingFrame = 0;
    bool pagesOverGame = false;
    int statusUnderPages = -1;
    int statusAfterPages = -1;

    // Pages animate in for 0.5 s (30 frames) and out for 0.25 s.
    std::map<int, std::function<void()>> script = {
        {260, [&] { note(StartPage::LAYER_NAME); }},
        {262,
         [&] {
             auto* page = dynamic_cast<StartPage*>(layer(StartPage::LAYER_NAME));
             tapAt(itemCentre(page ? page->getMenu() : nullptr, StartPage::TAG_FLEET));
         }},
        {310, [&] { note(MeetTheFleet::LAYER_NAME); }},
        {312, [] { engine::InputInjector::backKey(); }},  // back to the start page
        {330, [&] { note(StartPage::LAYER_NAME); }},
        {370, [&] { note(StartPage::LAYER_NAME); }},
        {372,
         [&] {
             auto* page = dynamic_cast<StartPage*>(layer(StartPage::LAYER_NAME));
             tapAt(itemCentre(page ? page->getMenu() : nullptr, StartPage::TAG_SETTINGS));
         }},
        {420, [&] { note(SettingsPage::LAYER_NAME); }},
        {422,
         [&] {
             auto* page = dynamic_cast<SettingsPage*>(layer(SettingsPage::LAYER_NAME));
             tapAt(itemCentre(page ? page->getBottomMenu() : nullptr, SettingsPage::TAG_TUTORIAL));
         }},
        {470,
         [&] {
             note(TutorialPage::PAGE_NAME);
             auto* page = dynamic_cast<TutorialPage*>(layer(TutorialPage::PAGE_NAME));
             tutorialPages = page && page->getInstructions()
                                 ? static_cast<int>(page->getInstructions()->getPageCount())
                                 : 0;
         }},
        // One tap on the panel per page, the last one past the end.
        {472, [&] { tapAt(centre); }},
        {474, [&] { tapAt(centre); }},
        {476, [&] { tapAt(centre); }},
        {478, [&] { tapAt(centre); }},
        {480, [&] { tapAt(centre); }},
        {530, [&] { note(SettingsPage::LAYER_NAME); }},
        {532, [] { engine::InputInjector::backKey(); }},
        {580, [&] { note(StartPage::LAYER_NAME); }},
        {582, [&] { tapAt(centre); }},  // the group in the middle of the carousel
        {630, [&] { note(MapPage::LAYER_NAME); }},
        {632, [&] { tapAt(mapCard); }},  // the map in the middle of the carousel
        {680,
         [&] {
             note(LoadingGameLayer::LAYER_NAME);
             if (auto* loading =
                     dynamic_cast<LoadingGameLayer*>(layer(LoadingGameLayer::LAYER_NAME)))
                 loadingFrame = loading->getDelay() > 0.0f ? 680 : 0;
         }},
        // 5 s of frames after the loading layer appeared (frame ~633), plus the hand-over.
        {990,
         [&] {
             note(Game::LAYER_NAME);
             if (orv::AppLayer* game = layer(Game::LAYER_NAME))
                 for (engine::Node* child : game->getChildren())
                     if (dynamic_cast<LevelInstructionsLayer*>(child)) pagesOverGame = true;
             statusUnderPages = Game::gameStatus;
         }},
        {992, [&] { tapAt(engine::Vec2(568.0f, 630.0f)); }},  // the shade: nothing is skipped
        {994, [] { engine::InputInjector::backKey(); }},      // closes the pages
        {1050,
         [&] {
             statusAfterPages = Game::gameStatus;
             engine::InputInjector::quit();
         }},
    };

    ScriptedGame game(script);
    const engine::ApplicationOptions options = runOptions(1350);
    engine::Application* app = engine::Application::getInstance();
    testing::internal::CaptureStderr();
    const int status = app->run(game, options);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 0);
    EXPECT_LT(app->getFrameCount(), 1150) << "the quit request did not end the run";
    EXPECT_EQ(tutorialPages, 5);
    EXPECT_EQ(loadingFrame, 680);
    const std::vector<std::string> expected = {
        StartPage::LAYER_NAME,        MeetTheFleet::LAYER_NAME, StartPage::LAYER_NAME,
        StartPage::LAYER_NAME,        SettingsPage::LAYER_NAME, TutorialPage::PAGE_NAME,
        SettingsPage::LAYER_NAME,     StartPage::LAYER_NAME,    MapPage::LAYER_NAME,
        LoadingGameLayer::LAYER_NAME, Game::LAYER_NAME};
    EXPECT_EQ(seen, expected);
    // The game held back under the pages, then played.
    EXPECT_TRUE(pagesOverGame);
    EXPECT_EQ(statusUnderPages, GAME_NOT_STARTED);
    EXPECT_EQ(statusAfterPages, GAME_PLAYING);
    EXPECT_EQ(err.find("loading layer"), std::string::npos) << err;
    engine::Application::shutdown();
    ScreenSetup::install();
}

}  // namespace
