// Test support for real runs of the game's own application loop: the application with a
// script called at the start of every frame, and taps through the real SDL input path.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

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
#include "screens/ScreenSetup.h"

namespace scriptedrun {

/// The game's own application, with the game's own screens, and a script called at the start of
/// every frame.
class ScriptedGame : public GameApplication {
public:
    explicit ScriptedGame(std::function<void(int)> script)
        : ScriptedGame([] { return Screens::make(Screens::table().splashScreen); },
                       std::move(script)) {}
    /// The run starts on the layer `first` makes instead of the splash.
    ScriptedGame(GameApplication::LayerFactory first, std::function<void(int)> script)
        : GameApplication(std::move(first)), script_(std::move(script)) {
        ScreenSetup::install();
    }
    /// Runs the action of the table entry for each frame number that has one.
    explicit ScriptedGame(const std::map<int, std::function<void()>>& byFrame)
        : ScriptedGame([&byFrame](int frame) {
              if (auto it = byFrame.find(frame); it != byFrame.end()) it->second();
          }) {}
    bool applicationDidFinishLaunching() override {
        if (!GameApplication::applicationDidFinishLaunching()) return false;
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(
            this, -1000, false, [this](float) { script_(++frame_); });
        return true;
    }

private:
    std::function<void(int)> script_;
    int frame_ = 0;
};

/// Before a scripted run: the offscreen video and dummy audio drivers, English as the device
/// language, the shipped assets, and an empty data folder `data` for the store.
inline void prepareRun(const std::string& data) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("LANG", "en_GB.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_ASSETS_DIR);
    engine::FileUtils::getInstance()->setWritablePath(data);
    engine::UserDefault::setDataPath(data);
    engine::UserDefault::destroyInstance();
}

/// The options of a scripted run: the software renderer at 1136 x 640, frames of 1/60 s, at
/// most `maxFrames` of them.
inline engine::ApplicationOptions runOptions(int maxFrames) {
    engine::ApplicationOptions options;
    options.backend = engine::BackendKind::Software;
    options.windowSize = engine::Size(1136.0f, 640.0f);
    options.fixedDt = 1.0f / 60.0f;
    options.maxFrames = maxFrames;
    options.title = GameApplication::WINDOW_TITLE;
    return options;
}

/// The scene's layer named `name`, or null.
inline orv::AppLayer* layer(const char* name) {
    orv::AppScene* scene = orv::AppScene::getInstance();
    return scene ? scene->getLayerWithName(name) : nullptr;
}

/// World centre of the item with `tag` in `menu`; (-1, -1) when there is none.
inline engine::Vec2 itemCentre(engine::Menu* menu, int tag) {
    engine::Node* item = menu ? menu->getChildByTag(tag) : nullptr;
    if (!item) return engine::Vec2(-1.0f, -1.0f);
    const engine::Size size = item->getContentSize();
    return item->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

/// A press and release at `p` (design points) as finger 0.
inline void tapAt(engine::Vec2 p) {
    engine::InputInjector::touchBegan(0, p);
    engine::InputInjector::touchEnded(0, p);
}

}  // namespace scriptedrun
