// Test support for real runs of the game's own application loop: the application with a
// script called at the start of every frame, and taps through the real SDL input path.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/InputInjector.h"
#include "engine/widgets/Menu.h"
#include "frame/AppScene.h"
#include "frame/GameApplication.h"
#include "menus/SplashScreen.h"

namespace scriptedrun {

/// The game's own application with a script called at the start of every frame.
class ScriptedGame : public GameApplication {
public:
    explicit ScriptedGame(std::function<void(int)> script)
        : GameApplication(
              [] { return static_cast<orv::AppLayer*>(SplashScreen::createSplashScreen()); }),
          script_(std::move(script)) {}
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
