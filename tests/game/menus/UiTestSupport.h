// Shared set-up of the in-play interface tests (buttons, overlays, interface, path drawing):
// the shipped assets as the asset root, the interface sprite sheets in the frame cache, a
// fresh key-value store in the test's own scratch folder, and a running scene on a view of
// 960 x 640 design points without pixels or with offscreen pixels. Touches are injected
// through the event dispatcher, as the platform layer delivers them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/AppData.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/game/FrameDriver.h"
#include "tests/game/ScratchDir.h"

namespace uitest {

/// Channel difference allowed between the rasterisers and an expected value.
inline constexpr int kTolerance = 8;

inline ::testing::AssertionResult colorNear(const engine::Color4B& actual,
                                            const engine::Color4B& expected,
                                            int tolerance = kTolerance) {
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

/// The sheets the interface draws from.
inline const std::vector<std::string>& interfaceSheets() {
    static const std::vector<std::string> sheets = {"sprites.plist",
                                                    "icons.plist",
                                                    "safe-area.plist",
                                                    "speed-interface.plist",
                                                    "game/play-interface.plist",
                                                    "sprites-aldane.plist"};
    return sheets;
}

using testsupport::scratchDir;

class UiFixture : public FrameDriver {
public:
    static constexpr float kWidth = 960.0f;
    static constexpr float kHeight = 640.0f;

    /// A fresh engine on a `kind` view of `width` x `height` pixels, the 960 x 640
    /// fixed-height design, the assets and sheets loaded, an empty scene running, the game
    /// data store back to the classic edition with no current game.
    void setUpUi(engine::BackendKind kind = engine::BackendKind::Null, float width = kWidth,
                 float height = kHeight) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths({"2.0"});
        const std::string scratch = scratchDir();
        files->setWritablePath(scratch);
        std::filesystem::remove(std::filesystem::path(scratch) / engine::UserDefault::kFileName);
        engine::UserDefault::setDataPath(scratch);
        engine::UserDefault::destroyInstance();
        view_ = engine::View::create("ui test", engine::Size(width, height), kind);
        ASSERT_TRUE(view_);
        view_->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FixedHeight);
        director_ = engine::Director::getInstance();
        director_->setView(view_.get());
        director_->setClearColor(engine::Color4F(0, 0, 0, 1));
        for (const std::string& sheet : interfaceSheets()) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet))
                << sheet;
        }
        AppData* data = AppData::getInstance();
        data->deviceMode = 2;
        data->assetScale = 1.0f;
        data->hdScale = 1.0f;
        data->currentGame = nullptr;
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
    }
    void tearDownUi() {
        engine::Director::destroyInstance();
        view_ = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    void tap(engine::Vec2 p, int id = 0) { touchUp(touchDown(p, id), p); }

    /// The pixel under design point (x, y) of the last frame.
    engine::Color4B at(float x, float y) {
        engine::Vec2 p = view_->convertDesignToPixel(engine::Vec2(x, y));
        engine::Color4B c;
        EXPECT_TRUE(
            view_->getRenderer()->readPixel(static_cast<int>(p.x), static_cast<int>(p.y), &c));
        return c;
    }

    engine::RefPtr<engine::View> view_;
    engine::Scene* scene_ = nullptr;  // kept alive by the director
};

/// Logic tests: no pixels.
class UiTest : public ::testing::Test, public UiFixture {
protected:
    void SetUp() override { setUpUi(); }
    void TearDown() override { tearDownUi(); }
};

}  // namespace uitest
