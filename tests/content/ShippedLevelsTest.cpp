// Every shipped level's field built through the world objects on the offscreen renderer, the
// way the in-play layer builds it: the tiled background, the decorations and obstacles below
// the airports, the airports, then the objects above them. No frame or file may be missing
// (nothing on stderr), the volcano carries its running fire, harmful clouds are not explosive.
// With TARMIVA_CONTENT_SCREENSHOT set to a folder, each level's field is saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "frame/SafeArea.h"
#include "services/TexturesHelper.h"
#include "world/Airport.h"
#include "world/GameGlobals.h"
#include "world/GameObject.h"
#include "world/Obstacle.h"

namespace fs = std::filesystem;

namespace {

// Used for both the window and the design resolution, so one design point is one window unit.
constexpr float kWidth = 1136.0f;
constexpr float kHeight = 640.0f;

// Builds the engine's state anew for each test and takes it down afterwards. The singletons
// outlive a test unless destroyed, so both ends of the fixture reset them.
class ShippedLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = engine::View::create("levels", engine::Size(kWidth, kHeight),
                                     engine::BackendKind::Software);
        ASSERT_TRUE(view_);
        view_->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
        director_ = engine::Director::getInstance();
        // The director gets its view before the scene is run on it. It is handed a plain pointer;
        // the fixture's RefPtr holds the reference.
        director_->setView(view_.get());
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        GameGlobals::resetGlobals();
        const std::string store = std::string(TARMIVA_TEST_TMP) + "/store";
        // Emptied first, so values stored by an earlier run cannot influence this one.
        fs::remove_all(store);
        fs::create_directories(store);
        // The old instance goes before the path changes, so the next getInstance starts from the
        // new folder.
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataPath(store);
        SafeArea::destroyInstance();
        SafeArea::getInstance()->updateSafeAreaValue(0);
        // Starts from an empty cache and adds only the sheets common to all levels; the test adds
        // each level's own sheet, so a frame missing from both shows up.
        engine::SpriteFrameCache::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths({"2.0"});
        for (const char* sheet :
             {"sprites.plist", "sprites-aldane.plist", "airport-runways/airport-runways.plist"})
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet))
                << sheet;
    }
    // The order matters: the director goes before the view it was pointed at, and the pool is
    // drained after both, releasing the objects still waiting in it. `scene_` must not be used
    // after this.
    void TearDown() override {
        SafeArea::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::Director::destroyInstance();
        view_ = nullptr;
        engine::AutoreleasePool::getInstance().drain();
        GameGlobals::resetGlobals();
    }

    engine::RefPtr<engine::View> view_;
    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;  // kept alive by the director
};

// What was built for one level, summed over both object lists. The obstacle pointers own nothing
// and are used only while the level's field is in the scene.
struct Built {
    std::vector<Obstacle*> obstacles;
    int decorations = 0;
    int airports = 0;
};

// Adds the elements of `key` from the last to the first, as the in-play layer does.
void addObjects(const engine::ValueMap& level, const char* key, engine::Node* field, Built& built) {
    const engine::Value* list = engine::findValue(level, key);
    // A level without this list adds nothing and does not fail.
    if (!list) return;
    const engine::ValueVector& items = list->asValueVector();
    // Tests `i` before lowering it, so three items are visited as 2, 1, 0, and an empty list ends
    // at once without the unsigned index wrapping.
    for (size_t i = items.size(); i-- > 0;) {
        const engine::ValueMap& item = items[i].asValueMap();
        const engine::Value* type = engine::findValue(item, "type");
        // A failed ASSERT leaves only this function; the failure is recorded and the caller goes
        // on.
        ASSERT_NE(type, nullptr);
        if (type->asString() == "OBSTACLE") {
            Obstacle* obstacle = Obstacle::createObstacle(item);
            ASSERT_NE(obstacle, nullptr);
            field->addChild(obstacle);
            built.obstacles.push_back(obstacle);
        } else {
            // Obstacles and decorations are the only types accepted; another type in a level file
            // fails here.
            ASSERT_EQ(type->asString(), "DECORATION");
            GameObject* decoration = GameObject::createGameObject();
            ASSERT_NE(decoration, nullptr);
            decoration->kind = DECORATION;
            decoration->setObjectData(item);
            field->addChild(decoration);
            ++built.decorations;
        }
    }
}

}  // namespace

TEST_F(ShippedLevelsTest, EveryLevelFieldBuildsCompletely) {
    const fs::path root = fs::path(TARMIVA_ASSETS_DIR) / "2.0";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "levels"))
        if (entry.path().filename() == "level.xml") files.push_back(entry.path());
    // Gives the levels a fixed order, as the directory walk has none.
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 5u);
    int volcanoes = 0, clouds = 0;
    for (const fs::path& file : files) {
        const std::string name = file.parent_path().filename().string();
        SCOPED_TRACE(name);
        // The path as the engine resolves it, such as "levels/classic/level-01", while `name` is
        // only its last part, "level-01".
        const std::string folder = fs::relative(file.parent_path(), root).string();
        // Capturing begins before the level's sheet is loaded, so messages about the sheet, the
        // files, the background and the objects all count. It ends before the frames are run.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + ".plist"));
        const engine::ValueMap level =
            engine::FileUtils::getInstance()->getValueMapFromFile(folder + "/level.xml");
        const engine::Value* bg = engine::findValue(level, "bgTexture");
        ASSERT_NE(bg, nullptr);
        // One parent for everything the level builds, so that a single removal clears it before
        // the next level.
        engine::Node* field = engine::Node::create();
        scene_->addChild(field);
        engine::Sprite* background =
            orv::TexturesHelper::fillScreenWithTexture(bg->asString(), 1.0f);
        ASSERT_NE(background, nullptr);
        field->addChild(background);
        Built built;
        addObjects(level, "objects", field, built);
        const engine::Value* airports = engine::findValue(level, "airports");
        ASSERT_NE(airports, nullptr);
        const engine::ValueVector& list = airports->asValueVector();
        // Last to first, as for the objects, so the file's first airport is added last.
        for (size_t i = list.size(); i-- > 0;) {
            Airport* airport = Airport::createAirport(list[i].asValueMap());
            ASSERT_NE(airport, nullptr);
            EXPECT_FALSE(airport->runways.empty());
            field->addChild(airport);
            ++built.airports;
        }
        addObjects(level, "objects-top", field, built);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_GT(built.decorations, 0);
        for (Obstacle* obstacle : built.obstacles) {
            // The explosive flag tells the two kinds of obstacle apart: those with it need exactly
            // one child with a running action, those without it must have no children.
            if (obstacle->getExplosiveCollision()) {
                // the volcano: its fire is a child that plays the animation
                ASSERT_EQ(obstacle->getChildrenCount(), 1u);
                EXPECT_GT(obstacle->getChildren()[0]->getNumberOfRunningActions(), 0u);
                ++volcanoes;
            } else {
                EXPECT_EQ(obstacle->getChildrenCount(), 0u);
                ++clouds;
            }
        }
        // Twenty steps of 1/60 s, a third of a second: the animations advance and the field is
        // drawn before a screenshot can be taken.
        for (int frame = 0; frame < 20; ++frame) director_->step(1.0f / 60.0f);
        if (const char* dir = std::getenv("TARMIVA_CONTENT_SCREENSHOT")) {
            EXPECT_TRUE(view_->getRenderer()->screenshot(std::string(dir) + "/" + name + ".png"));
        }
        // Takes the level out of the scene; the pointers in `built` are not used after this.
        field->removeFromParent();
    }
    // Totals over all levels, so the checks inside the obstacle loop are known to have run for
    // both kinds.
    EXPECT_GE(volcanoes, 1);
    EXPECT_GE(clouds, 2);
}
