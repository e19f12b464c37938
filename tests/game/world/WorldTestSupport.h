// Shared set-up of the world-object tests: a director on a 1136 x 640 screen (no pixels, or
// offscreen pixels for drawing tests), the marking frames built from solid white textures of
// known sizes, a running-game context, and an aircraft stand-in that carries a runway id.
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
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/UserDefault.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "frame/SafeArea.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"
#include "world/GameObject.h"
#include "world/PathControl.h"

namespace worldtest {

inline constexpr float kScreenWidth = 1136.0f;
inline constexpr float kScreenHeight = 640.0f;

// A running game as world objects see it (level flags and the orphaned trails).
class TestGame : public GameContext {
public:
    TestGame() = default;
};

// An aircraft as the airport sees it: a kind, a position, a speed and a runway id.
class TestAircraft : public GameObject {
public:
    static TestAircraft* create(int kind, int runwayId, engine::Vec2 position) {
        auto* a = new TestAircraft();
        if (!a->start()) {
            delete a;
            return nullptr;
        }
        a->autorelease();
        a->kind = kind;
        a->runway = runwayId;
        a->setPosition(position);
        a->status = FLYING;
        return a;
    }
    int getRunwayId() const override { return runway; }
    // Records what an airport asks of it.
    void slowDownOverPad(Runway* pad) override { slowedOver.push_back(pad); }
    int runway = -1;
    std::vector<Runway*> slowedOver;
};

// Registers a frame `name` of w x h points, solid white, in the sprite-frame cache.
inline void addSolidFrame(const std::string& name, int w, int h) {
    std::vector<uint8_t> bytes(static_cast<size_t>(w * h * 4), 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(bytes.data(), w, h);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, w, h)), name);
}

// The marking frames of runways, helipads and exit points, with sizes the tests rely on:
// runway lines 100 x 20, runway lights 20 x 20, runway closed mark 16 x 16; helipad lines
// 60 x 60, lights 30 x 30, "h" 10 x 10, closed mark 16 x 16; exit background 30 x 30 and
// ring lights 10 x 10.
inline void addMarkingFrames() {
    addSolidFrame("runway/lines.png", 100, 20);
    addSolidFrame("runway/x.png", 16, 16);
    addSolidFrame("helipad/lines.png", 60, 60);
    addSolidFrame("helipad/h.png", 10, 10);
    addSolidFrame("helipad/x.png", 16, 16);
    addSolidFrame("exit-point/bg.png", 30, 30);
    for (int i = 1; i <= 4; ++i) {
        addSolidFrame("runway/" + std::to_string(i) + ".png", 20, 20);
        addSolidFrame("helipad/" + std::to_string(i) + ".png", 30, 30);
        addSolidFrame("exit-point/" + std::to_string(i) + ".png", 10, 10);
    }
}

// A director running an empty scene on a kScreenWidth x kScreenHeight screen.
class WorldFixture {
public:
    // `raster` forces SDL's software rasteriser instead of the GL path for Software views.
    void setUpWorld(engine::BackendKind kind, bool raster = false) {
        if (raster)
            setenv("TARMIVA_SOFTWARE_RASTER", "1", 1);
        else
            unsetenv("TARMIVA_SOFTWARE_RASTER");
        view_ = engine::View::create("world", engine::Size(kScreenWidth, kScreenHeight), kind);
        unsetenv("TARMIVA_SOFTWARE_RASTER");
        ASSERT_TRUE(view_);
        view_->setDesignResolutionSize(kScreenWidth, kScreenHeight,
                                       engine::ResolutionPolicy::ShowAll);
        director_ = engine::Director::getInstance();
        director_->setView(view_.get());
        director_->setClearColor(engine::Color4F(0, 0, 0, 1));
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        GameGlobals::resetGlobals();
        addMarkingFrames();
        // A key-value store of this test's own, and no safe-area inset unless a test sets one.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string dir = std::string(TARMIVA_TEST_TMP) + "/store-" +
                                test->test_suite_name() + "." + test->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataPath(dir);
        setInsetStep(0);
    }
    // The safe-area step: on the classic edition each step is 25 design points.
    static void setInsetStep(int step) {
        SafeArea::destroyInstance();
        SafeArea::getInstance()->updateSafeAreaValue(step);
    }
    void tearDownWorld() {
        SafeArea::destroyInstance();
        engine::UserDefault::destroyInstance();
        PathControl::Path::clearPathList();
        engine::SpriteFrameCache::destroyInstance();
        engine::Director::destroyInstance();
        view_ = nullptr;
        engine::AutoreleasePool::getInstance().drain();
        GameGlobals::resetGlobals();
    }
    void step(float dt = 1.0f / 60.0f) { director_->step(dt); }

    // The pixel under design point (x, y) of the last frame.
    engine::Color4B at(float x, float y) {
        engine::Vec2 p = view_->convertDesignToPixel(engine::Vec2(x, y));
        engine::Color4B c;
        EXPECT_TRUE(
            view_->getRenderer()->readPixel(static_cast<int>(p.x), static_cast<int>(p.y), &c));
        return c;
    }

    engine::RefPtr<engine::View> view_;
    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;  // kept alive by the director
};

class WorldTest : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override { setUpWorld(engine::BackendKind::Null); }
    void TearDown() override { tearDownWorld(); }
};

// A dictionary from (key, value) pairs.
inline engine::ValueMap dict(std::initializer_list<std::pair<const char*, engine::Value>> entries) {
    engine::ValueMap map;
    for (const auto& [key, value] : entries) map[key] = value;
    return map;
}

// Reads the property-list fixture `name` under tests/fixtures/game/world as a dictionary.
inline engine::ValueMap readFixture(const std::string& name) {
    return engine::PlistReader::readDictionaryFromFile(std::string(TARMIVA_FIXTURES_DIR) +
                                                       "/game/world/" + name);
}

}  // namespace worldtest
