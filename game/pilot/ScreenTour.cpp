#include "pilot/ScreenTour.h"

#include <cstdio>
#include <limits>
#include <memory>

#include "data/AppData.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputInjector.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "frame/AppScene.h"
#include "interface/GameInterfacePause.h"
#include "interface/GameOverLayer.h"
#include "menus/LanguageSelection.h"
#include "menus/MapPage.h"
#include "menus/SettingsPage.h"
#include "menus/SplashScreen.h"
#include "menus/StartPage.h"
#include "pages/LevelInstructionsLayer.h"
#include "pages/LoadingGameLayer.h"
#include "pages/MeetTheFleet.h"
#include "pages/TutorialPage.h"
#include "pilot/Autopilot.h"
#include "pilot/ScreenLook.h"
#include "session/Game.h"
#include "world/PathControl.h"

using engine::Vec2;
using ScreenLook::findLayer;
using ScreenLook::tap;

namespace {

std::unique_ptr<ScreenTour> installed;

// Frames the loading layer stays before its picture is taken: the fleet comes up on it.
constexpr int kLoadingSettleFrames = 60;
// Frames one step may wait for its screen before the tour gives it up.
constexpr int kStepTimeout = 60 * 120;

template <typename T>
bool shown(int depth = 1) {
    T* layer = findLayer<T>(orv::AppScene::getInstance(), depth);
    return layer && layer->eventsActive();
}

// Ready when a layer of type T is on the scene with its input on.
template <typename T>
std::function<bool()> ready() {
    return [] { return shown<T>(1); };
}

template <typename T>
void tapItem(int tag) {
    tap(ScreenLook::menuItemCentre(findLayer<T>(orv::AppScene::getInstance(), 1), tag));
}

}  // namespace

ScreenTour* ScreenTour::install(const std::string& folder) {
    uninstall();
    installed = std::make_unique<ScreenTour>(folder);
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        installed.get(), std::numeric_limits<int>::max(), false, [](float dt) {
            if (installed) installed->step(dt);
        });
    return installed.get();
}

ScreenTour* ScreenTour::current() {
    return installed.get();
}

void ScreenTour::uninstall() {
    if (!installed) return;
    if (engine::Director* director = engine::Director::getInstance())
        if (engine::Scheduler* scheduler = director->getScheduler())
            scheduler->unscheduleUpdate(installed.get());
    installed.reset();
}

int ScreenTour::exitStatus(int status) {
    const ScreenTour* tour = current();
    if (!tour || status != 0) return status;
    if (!tour->failed.empty()) return 1;  // each failure was said as it happened
    if (tour->isDone()) return status;
    const engine::Application* app = engine::Application::getInstance();
    const int maxFrames = app->getOptions().maxFrames;
    if (maxFrames > 0 && app->getFrameCount() >= maxFrames) return status;  // as asked
    std::fprintf(stderr, "tour: the run ended at step %zu of %zu; the tour stops\n", tour->index,
                 tour->steps.size());
    return 1;
}

ScreenTour::ScreenTour(std::string dir) : folder(std::move(dir)) {
    buildSteps();
}

void ScreenTour::shoot(const std::string& name) {
    const std::string path = folder + "/" + name + ".png";
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (renderer && renderer->screenshot(path)) {
        written.push_back(path);
        std::printf("tour: %s\n", path.c_str());
    } else {
        failed.push_back(name);
        std::fprintf(stderr, "tour: %s: cannot write the screenshot\n", path.c_str());
    }
    std::fflush(stdout);
}

void ScreenTour::buildSteps() {
    auto playing = [] {
        Game* game = Game::current();
        return game && Game::gameStatus == GAME_PLAYING ? game : nullptr;
    };
    steps = {
        {[] { return findLayer<SplashScreen>(orv::AppScene::getInstance(), 1) != nullptr; },
         [this] { shoot("splash"); }},
        {ready<StartPage>(),
         [this] {
             shoot("start-page");
             tapItem<StartPage>(StartPage::TAG_SETTINGS);
         }},
        {ready<SettingsPage>(),
         [this] {
             shoot("settings");
             tapItem<SettingsPage>(SettingsPage::TAG_LANGUAGE);
         }},
        {ready<LanguageSelection>(),
         [this] {
             shoot("language");
             engine::InputInjector::backKey();
         }},
        {ready<SettingsPage>(), [] { tapItem<SettingsPage>(SettingsPage::TAG_TUTORIAL); }},
        {ready<TutorialPage>(),
         [this] {
             shoot("tutorial");
             engine::InputInjector::backKey();
         }},
        {ready<SettingsPage>(), [] { engine::InputInjector::backKey(); }},
        {ready<StartPage>(), [] { tapItem<StartPage>(StartPage::TAG_FLEET); }},
        {ready<MeetTheFleet>(),
         [this] {
             shoot("fleet");
             tapItem<MeetTheFleet>(0);  // its back button (the back key does nothing there)
         }},
        {ready<StartPage>(),
         [] {
             // From here on the pilot plays: the middle group, the middle map, one game through
             // a pause and a crash, menu, and the end of the run back on the start page.
             Autopilot::Options options;
             options.road = true;
             options.pauseAfterLandings = 3;
             options.crashAfterLandings = 4;
             Autopilot::install(options);
         }},
        // The pilot looks at the map page for longer than the tour waits before its picture.
        {ready<MapPage>(), [this] { shoot("maps"); }},
        {[] { return findLayer<LoadingGameLayer>(orv::AppScene::getInstance(), 1) != nullptr; },
         [this] { shoot("loading"); }, kLoadingSettleFrames},
        // The instructions once the game under them has faded in from black.
        {[playing] {
             const Game* game = Game::current();
             return (findLayer<LevelInstructionsLayer>(orv::AppScene::getInstance(), 3) !=
                         nullptr &&
                     game && !game->fadeLayer) ||
                    playing();
         },
         [this, playing] {
             if (!playing()) shoot("instructions");
         }},
        {[playing] {
             Game* game = playing();
             return game && game->gameTime > 12.0 && PathControl::Path::size() >= 2;
         },
         [this] { shoot("game"); }},
        {[] { return shown<GameInterfacePause>(1); }, [this] { shoot("pause"); }},
        {[] { return shown<GameOverLayer>(1); }, [this] { shoot("game-over"); }},
        // The pilot watches the game again from the game-over screen (and skips it later).
        {[] {
             const Game* game = Game::current();
             return game && game->isWatching() && !game->isSkippingWatch() && game->gameTime > 7.0;
         },
         [this] { shoot("watch"); }},
    };
}

void ScreenTour::step(float dt) {
    (void)dt;
    ++frame;
    if (index >= steps.size()) return;
    ++stepFrames;
    if (stepFrames > kStepTimeout) {
        std::fprintf(stderr, "tour: step %zu: its screen did not come; the tour stops\n", index);
        failed.push_back("step " + std::to_string(index));
        index = steps.size();
        engine::InputInjector::quit();
        return;
    }
    if (!steps[index].ready()) {
        settled = 0;
        return;
    }
    if (++settled < steps[index].settle) return;
    steps[index].act();
    ++index;
    settled = 0;
    stepFrames = 0;
}
