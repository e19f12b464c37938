// The menus in a real run of the game: the application's own frame loop on the offscreen
// software renderer, the splash as the first screen, and input injected as SDL events through
// the pump. A scripted walk goes splash -> start page -> settings -> language (English) ->
// Spanish -> language (Spanish) -> back, back -> quit, and the run ends by itself with exit
// code 0. Screenshots of each screen go to $TARMIVA_MENU_SCREENS when it is set (the committed
// ones under docs/screens come from there), else to the test's scratch folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputInjector.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/GameApplication.h"
#include "menus/Background.h"
#include "menus/LanguageSelection.h"
#include "menus/SettingsPage.h"
#include "menus/SplashScreen.h"
#include "menus/StartPage.h"
#include "tests/game/ScriptedRun.h"

namespace {

using scriptedrun::itemCentre;
using scriptedrun::layer;
using scriptedrun::runOptions;
using scriptedrun::ScriptedGame;
using scriptedrun::tapAt;

TEST(MenusRunTest, SplashStartSettingsLanguagesAndQuitInARealRun) {
    const char* screensEnv = std::getenv("TARMIVA_MENU_SCREENS");
    const std::string scratch = std::string(TARMIVA_TEST_TMP) + "/run";
    const std::string screens = screensEnv && *screensEnv ? screensEnv : scratch + "/screens";
    // The device language of the run: English whatever the machine says.
    scriptedrun::prepareRun(scratch + "/data");
    std::filesystem::create_directories(screens);

    std::vector<std::string> written;
    std::vector<std::string> seen;  // the page on top at each checkpoint
    auto shoot = [&](const std::string& name) {
        const std::string path = screens + "/" + name + ".png";
        if (engine::Director::getInstance()->getRenderer()->screenshot(path))
            written.push_back(path);
    };
    auto note = [&](const char* name) {
        seen.push_back(layer(name) ? name : std::string("missing ") + name);
    };

    // frame -> action; pages animate in for 0.5 s (30 frames), out for 0.25 s.
    std::map<int, std::function<void()>> script = {
        {60, [&] { note(SplashScreen::LAYER_NAME), shoot("splash"); }},
        {260,
         [&] {
             note(StartPage::LAYER_NAME);
             note(Background::LAYER_NAME);
             if (layer(SplashScreen::LAYER_NAME)) seen.push_back("splash still there");
             shoot("start-page");
         }},
        {262,
         [&] {
             auto* page = dynamic_cast<StartPage*>(layer(StartPage::LAYER_NAME));
             tapAt(itemCentre(page ? page->getMenu() : nullptr, StartPage::TAG_SETTINGS));
         }},
        {310, [&] { note(SettingsPage::LAYER_NAME), shoot("settings"); }},
        {312,
         [&] {
             auto* page = dynamic_cast<SettingsPage*>(layer(SettingsPage::LAYER_NAME));
             tapAt(itemCentre(page ? page->getBottomMenu() : nullptr, SettingsPage::TAG_LANGUAGE));
         }},
        {360, [&] { note(LanguageSelection::LAYER_NAME), shoot("language-english"); }},
        {362,
         [&] {
             auto* page = dynamic_cast<LanguageSelection*>(layer(LanguageSelection::LAYER_NAME));
             tapAt(itemCentre(page ? page->getLanguageMenu() : nullptr,
                              LanguageSelection::TAG_SPANISH));
         }},
        {410, [&] { note(SettingsPage::LAYER_NAME), shoot("settings-spanish"); }},
        {412,
         [&] {
             auto* page = dynamic_cast<SettingsPage*>(layer(SettingsPage::LAYER_NAME));
             tapAt(itemCentre(page ? page->getBottomMenu() : nullptr, SettingsPage::TAG_LANGUAGE));
         }},
        {460, [&] { note(LanguageSelection::LAYER_NAME), shoot("language-spanish"); }},
        {462, [] { engine::InputInjector::backKey(); }},
        {510, [&] { note(SettingsPage::LAYER_NAME); }},
        {512, [] { engine::InputInjector::backKey(); }},
        {560, [&] { note(StartPage::LAYER_NAME); }},
        {562,
         [&] {
             auto* page = dynamic_cast<StartPage*>(layer(StartPage::LAYER_NAME));
             tapAt(itemCentre(page ? page->getMenu() : nullptr, StartPage::TAG_QUIT));
         }},
    };

    ScriptedGame game(script);
    const engine::ApplicationOptions options = runOptions(900);
    engine::Application* app = engine::Application::getInstance();
    const int status = app->run(game, options);

    EXPECT_EQ(status, 0);
    EXPECT_LT(app->getFrameCount(), 600) << "the quit button did not end the run";
    EXPECT_GE(app->getFrameCount(), 562);
    const std::vector<std::string> expected = {
        SplashScreen::LAYER_NAME,      StartPage::LAYER_NAME,         Background::LAYER_NAME,
        SettingsPage::LAYER_NAME,      LanguageSelection::LAYER_NAME, SettingsPage::LAYER_NAME,
        LanguageSelection::LAYER_NAME, SettingsPage::LAYER_NAME,      StartPage::LAYER_NAME};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(written.size(), 6u);
    for (const std::string& path : written)
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    // The choices of the run are in the store.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("appLanguage", ""), "spanish");
    engine::Application::shutdown();
}

}  // namespace
