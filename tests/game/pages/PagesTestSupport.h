// Shared set-up of the page tests: the shipped assets behind a scratch folder of the test's
// own (so a test can put its own data files in front of the shipped ones), a fresh key-value
// store, the application scene running on a view of a chosen pixel size with the 960 x 640
// fixed-height design and margins of 50, the classic edition, and the pages' links back to
// the game's own screens.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "frame/AppLayer.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "screens/ScreenSetup.h"
#include "services/AppLanguage.h"
#include "tests/game/FrameDriver.h"
#include "tests/game/ScratchDir.h"

namespace pagetest {

using testsupport::scratchDir;

/// One page of an instruction file written by a test.
struct PageSpec {
    std::string title;
    std::string content;
    std::string img;
};

/// Writes "tutorials/level-tutorials.xml" into `root` with the given sets.
inline void writeInstructions(
    const std::string& root,
    const std::vector<std::pair<std::string, std::vector<PageSpec>>>& sets) {
    std::filesystem::create_directories(root + "/tutorials");
    std::ofstream out(root + "/tutorials/level-tutorials.xml");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [name, pages] : sets) {
        out << "<key>" << name << "</key>\n<array>\n";
        for (const PageSpec& page : pages) {
            out << "<dict>";
            if (!page.title.empty()) out << "<key>title</key><string>" << page.title << "</string>";
            out << "<key>content</key><string>" << page.content << "</string>";
            if (!page.img.empty()) out << "<key>img</key><string>" << page.img << "</string>";
            out << "</dict>\n";
        }
        out << "</array>\n";
    }
    out << "</dict>\n</plist>\n";
}

/// `count` pages titled "<prefix> 1", "<prefix> 2", ...
inline std::vector<PageSpec> pagesNamed(const std::string& prefix, int count) {
    std::vector<PageSpec> pages;
    for (int i = 1; i <= count; ++i)
        pages.push_back(
            PageSpec{prefix + " " + std::to_string(i), "Text of " + prefix, "tutorial-select.png"});
    return pages;
}

class PagesFixture : public FrameDriver {
public:
    static constexpr float kMargin = 50.0f;

    /// A fresh engine on a `kind` view of `width` x `height` pixels showing the 960 x 640
    /// fixed-height design (so the visible design width is 640 x width / height).
    void setUpPages(engine::BackendKind kind = engine::BackendKind::Null, float width = 960.0f,
                    float height = 640.0f) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        orv::AppScene::destroyAppScene();
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        orv::AppLanguage::destroyInstance();
        scratch_ = scratchDir();
        dataRoot_ = scratch_ + "/data";
        std::filesystem::remove_all(dataRoot_);
        std::filesystem::create_directories(dataRoot_);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths({dataRoot_, std::string(TARMIVA_ASSETS_DIR) + "/2.0"});
        files->setWritablePath(scratch_);
        std::filesystem::remove(std::filesystem::path(scratch_) / engine::UserDefault::kFileName);
        engine::UserDefault::setDataPath(scratch_);
        engine::UserDefault::destroyInstance();
        view_ = engine::View::create("pages test", engine::Size(width, height), kind);
        ASSERT_TRUE(view_);
        view_->setDesignResolutionSize(960.0f, 640.0f, engine::ResolutionPolicy::FixedHeight);
        director_ = engine::Director::getInstance();
        director_->setView(view_.get());
        director_->setClearColor(engine::Color4F(0, 0, 0, 1));
        AppData* data = AppData::getInstance();
        data->deviceMode = 2;
        data->assetScale = 1.0f;
        data->currentGame = nullptr;
        scene_ = orv::AppScene::createAppScene();
        scene_->setMargin(kMargin, kMargin, kMargin, kMargin);
        director_->runWithScene(scene_);
        ScreenSetup::install();
    }
    void tearDownPages() {
        ScreenSetup::install();
        orv::AppScene::destroyAppScene();
        engine::Director::destroyInstance();
        view_ = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    void tap(engine::Vec2 p, int id = 0) { touchUp(touchDown(p, id), p); }
    /// Whether `layer` is still on the scene.
    bool onScene(const engine::Node* layer) const {
        for (engine::Node* child : scene_->getChildren())
            if (child == layer) return true;
        return false;
    }

    engine::RefPtr<engine::View> view_;
    orv::AppScene* scene_ = nullptr;  // held by its singleton
    std::string scratch_;
    std::string dataRoot_;  // searched before the shipped assets
};

class PagesTest : public ::testing::Test, public PagesFixture {
protected:
    void SetUp() override { setUpPages(); }
    void TearDown() override { tearDownPages(); }
};

}  // namespace pagetest
