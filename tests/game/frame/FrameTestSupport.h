// Shared set-up of the frame tests: a fresh director on a view of a given frame size, the frame
// fixtures as the asset root, and a probe layer that records its lifecycle calls in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "frame/AppLayer.h"
#include "frame/AppScene.h"
#include "tests/game/ScratchDir.h"

namespace frametest {

using testsupport::scratchDir;

/// Tears down every singleton the frame touches and makes a director with a `backend` view of
/// `width` x `height` pixels and the 960 x 640 fixed-height design resolution.
inline engine::View* freshDirector(float width = 960.0f, float height = 640.0f,
                                   engine::BackendKind backend = engine::BackendKind::Null) {
    // Headless: no display and the dummy sound driver, whatever the caller's environment.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    orv::AppScene::destroyAppScene();
    engine::Director::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_FIXTURES_DIR "/game/frame");
    engine::FileUtils::getInstance()->setSearchPaths({"2.0"});
    const std::string scratch = scratchDir();
    std::filesystem::remove(std::filesystem::path(scratch) / engine::UserDefault::kFileName);
    engine::UserDefault::setDataPath(scratch);
    engine::UserDefault::destroyInstance();
    engine::View* view = engine::View::create("frame test", engine::Size(width, height), backend);
    if (!view) return nullptr;
    view->setDesignResolutionSize(960.0f, 640.0f, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance()->setView(view);
    return view;
}

/// Steps the director by `seconds` in frames of 1/60 s.
inline void run(float seconds) {
    const float dt = 1.0f / 60.0f;
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine::Director::getInstance()->step(dt);
}

/// A layer that writes every lifecycle call into a shared log, "<name>.<call>", and then does
/// what the base does.
class ProbeLayer : public orv::AppLayer {
public:
    static ProbeLayer* create(const std::string& name, std::vector<std::string>* log) {
        ProbeLayer* layer = engine::createAutoreleased<ProbeLayer>();
        layer->setName(name);
        layer->setLog(log);
        return layer;
    }
    void setLog(std::vector<std::string>* log) { log_ = log; }
    void layerWillAppear() override {
        note("layerWillAppear");
        AppLayer::layerWillAppear();
    }
    void layerDidAppear() override {
        note("layerDidAppear");
        AppLayer::layerDidAppear();
    }
    void layerWillDisappear() override {
        note("layerWillDisappear");
        AppLayer::layerWillDisappear();
    }
    void layerDidDisappear() override {
        note("layerDidDisappear");
        AppLayer::layerDidDisappear();
    }
    void activateEvents() override {
        note("activateEvents");
        AppLayer::activateEvents();
    }
    void deactivateEvents() override {
        note("deactivateEvents");
        AppLayer::deactivateEvents();
    }
    void animateOut() override {
        note("animateOut");
        AppLayer::animateOut();
    }
    void animateOutDone() override {
        note("animateOutDone");
        AppLayer::animateOutDone();
    }
    void animateIn() override {
        note("animateIn");
        AppLayer::animateIn();
    }
    void animateInDone() override {
        note("animateInDone");
        AppLayer::animateInDone();
    }
    void resetLayout() override { note("resetLayout"); }
    void onKeyReleased(int keyCode, engine::Event*) override {
        note("key" + std::to_string(keyCode));
    }

    /// How often `call` was logged for this layer.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& entry : *log_) n += entry == getName() + "." + call;
        return n;
    }

protected:
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    ProbeLayer() = default;

private:
    void note(const std::string& call) { log_->push_back(getName() + "." + call); }
    std::vector<std::string>* log_ = nullptr;  // not owned: the test's log outlives the layer
};

}  // namespace frametest
