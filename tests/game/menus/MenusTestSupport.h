// Shared set-up of the menu page tests: the real launch (application scene, design resolution
// 960 x 640, margins, the "2.0" search path over the shipped assets) on a view without pixels
// or with offscreen pixels, a fresh key-value store in the test's own scratch folder, fresh
// language, sound and safe-area singletons, and the icon sheet the start page leaves loaded.
// Touches and keys go through the director's event dispatcher, as the platform delivers them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "frame/AppLayer.h"
#include "frame/AppScene.h"
#include "frame/GameApplication.h"
#include "frame/SafeArea.h"
#include "frame/Screens.h"
#include "menus/StartPage.h"
#include "screens/ScreenSetup.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"
#include "services/DeviceInformation.h"
#include "tests/game/FrameDriver.h"
#include "tests/game/ScratchDir.h"

namespace menustest {

using testsupport::scratchDir;

/// A page that stands for the pages built elsewhere (loading layer, fleet, tutorial).
class StandInLayer : public orv::AppLayer {
public:
    static StandInLayer* create(const std::string& name) {
        StandInLayer* layer = engine::createAutoreleased<StandInLayer>();
        layer->setName(name);
        return layer;
    }

protected:
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    StandInLayer() = default;
};

class MenusTest : public ::testing::Test, public FrameDriver {
protected:
    static constexpr float kWidth = 960.0f;
    static constexpr float kHeight = 640.0f;

    /// The game's screens, less those the menus lead to from other modules (the loading
    /// layer, the fleet page, the tutorial): a test that needs one puts in a stand-in.
    void SetUp() override {
        ScreenSetup::install();
        Screens& screens = Screens::table();
        screens.loadingLayer = nullptr;
        screens.fleetPage = nullptr;
        screens.tutorialPage = nullptr;
        launch(engine::BackendKind::Null);
    }
    void TearDown() override {
        ScreenSetup::install();
        StartPage::setMinimizeHandler({});
        orv::AppScene::destroyAppScene();
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance().drain();
    }

    /// `store` is applied to the fresh key-value store before any singleton reads it. With a
    /// `dataDir` the store is the one kept there (read from disk, as a new process reads it)
    /// instead of a fresh one in the test's scratch folder.
    void launch(engine::BackendKind kind,
                const std::function<void(engine::UserDefault*)>& store = {},
                const std::string& dataDir = std::string()) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        orv::AppScene::destroyAppScene();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        const std::string scratch = dataDir.empty() ? scratchDir() : dataDir;
        files->setWritablePath(scratch);
        // The old store first: it finishes the writes it was handed before its file goes.
        engine::UserDefault::destroyInstance();
        if (dataDir.empty())
            std::filesystem::remove(std::filesystem::path(scratch) /
                                    engine::UserDefault::kFileName);
        engine::UserDefault::setDataPath(scratch);
        if (store) store(engine::UserDefault::getInstance());
        orv::AppLanguage::destroyInstance();
        orv::DeviceInformation::destroyInstance();
        SafeArea::destroyInstance();
        orv::AppSound::destroyAppSound();

        view_ = engine::View::create("menus test", engine::Size(kWidth, kHeight), kind);
        ASSERT_TRUE(view_);
        director_ = engine::Director::getInstance();
        director_->setView(view_.get());
        GameApplication app([] { return static_cast<orv::AppLayer*>(nullptr); });
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        scene_ = orv::AppScene::getInstance();
        orv::AppLanguage::getInstance()->init();
        orv::AppSound::createAppSound();
        scene_->loadSprites("icons.plist");
    }

    /// Adds `layer` to the scene and runs until its in-animation is over.
    template <typename T>
    T* show(T* layer) {
        scene_->addLayer(layer);
        run(0.6f);
        return layer;
    }
    /// The layer of that name in the scene, or null.
    orv::AppLayer* layer(const std::string& name) const { return scene_->getLayerWithName(name); }

    void tap(engine::Vec2 p) {
        auto touch = touchDown(p);
        step();
        touchUp(touch, p);
    }
    /// A horizontal drag of `dx` points from `from`, in `frames` frames of 1/60 s.
    void drag(engine::Vec2 from, float dx, int frames) {
        auto touch = touchDown(from);
        for (int i = 1; i <= frames; ++i) {
            step();
            touchMove(
                touch,
                from + engine::Vec2(dx * static_cast<float>(i) / static_cast<float>(frames), 0.0f));
        }
        touchUp(touch, from + engine::Vec2(dx, 0.0f));
    }
    /// The window becomes `width` x `height` pixels, as the platform reports it, and the
    /// shown pages lay themselves out again.
    void resize(float width, float height) {
        view_->setFrameSize(width, height);
        GameApplication application;
        application.applicationScreenSizeChanged(static_cast<int>(width), static_cast<int>(height));
        director_->getEventDispatcher()->dispatchCustomEvent(orv::AppLayer::SCREEN_SIZE_CHANGED);
        step();
    }
    /// World point of the centre of `node`'s content.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    engine::RefPtr<engine::View> view_;
    orv::AppScene* scene_ = nullptr;  // kept alive by its singleton
};

}  // namespace menustest
