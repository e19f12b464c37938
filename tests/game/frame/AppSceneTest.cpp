/*
 * Checks what the scene keeps for its layers: the margins around the visible area, the reference
 * counts of sprite sheets, the look-up of layers by name and the HD ratio. Margin values are
 * worked out when margins are set or the layout is reset, not when they are read, so a changed
 * resolution shows only after resetLayout. Sprite frames live in a cache shared by the whole
 * engine, and the scene's counts decide when a sheet's frames leave it.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/render/SpriteFrameCache.h"
#include "frame/AppScene.h"

using frametest::freshDirector;
using orv::AppScene;

namespace {

// The scene is created but not run by the director, and no frames are stepped. Layers added here
// therefore need an animation time of 0 if they are to leave within a call.
class AppSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(freshDirector(), nullptr);
        scene = AppScene::createAppScene();
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override {
        AppScene::destroyAppScene();
        engine::Director::destroyInstance();
    }
    AppScene* scene = nullptr;
};

TEST_F(AppSceneTest, IsTheSingletonAndStartsWithZeroMarginsAroundTheVisibleArea) {
    EXPECT_EQ(AppScene::getInstance(), scene);
    AppScene::Margin fresh;
    EXPECT_EQ(fresh.left + fresh.right + fresh.top + fresh.bottom + fresh.width + fresh.height,
              0.0f);
    EXPECT_EQ(fresh.rightEdge + fresh.topEdge + fresh.center.x + fresh.center.y, 0.0f);
    // setup() has read the visible size already.
    AppScene::Margin m = scene->getMargin();
    EXPECT_FLOAT_EQ(m.width, 960.0f);
    EXPECT_FLOAT_EQ(m.height, 640.0f);
    EXPECT_FLOAT_EQ(m.rightEdge, 960.0f);
    EXPECT_TRUE(scene->isLandscape());
    EXPECT_FALSE(scene->isPortrait());
}

TEST_F(AppSceneTest, MarginRecordAfterSetMarginOn960x640) {
    scene->setMargin(50, 50, 50, 50);
    AppScene::Margin m = scene->getMargin();
    // Edges are positions, not widths: 960 - 50 = 910 and 640 - 50 = 590. Equal margins leave the
    // centre at 480, 320.
    EXPECT_FLOAT_EQ(m.rightEdge, 910.0f);
    EXPECT_FLOAT_EQ(m.topEdge, 590.0f);
    EXPECT_FLOAT_EQ(m.center.x, 480.0f);
    EXPECT_FLOAT_EQ(m.center.y, 320.0f);
    EXPECT_FLOAT_EQ(m.left, 50.0f);
    EXPECT_FLOAT_EQ(m.bottom, 50.0f);

    // The arguments are left, right, top, bottom: not the order of the fields.
    scene->setMargin(1, 2, 3, 4);
    m = scene->getMargin();
    EXPECT_FLOAT_EQ(m.left, 1.0f);
    EXPECT_FLOAT_EQ(m.right, 2.0f);
    EXPECT_FLOAT_EQ(m.top, 3.0f);
    EXPECT_FLOAT_EQ(m.bottom, 4.0f);
    // Four different values expose any swapped pair: the right edge is 960 - 2 = 958 and the top
    // edge 640 - 3 = 637.
    EXPECT_FLOAT_EQ(m.rightEdge, 958.0f);
    EXPECT_FLOAT_EQ(m.topEdge, 637.0f);
}

TEST_F(AppSceneTest, ResetLayoutFollowsANewDesignResolution) {
    scene->setMargin(50, 50, 50, 50);
    engine::Director::getInstance()->getView()->setDesignResolutionSize(
        1200, 800, engine::ResolutionPolicy::FixedHeight);
    EXPECT_FLOAT_EQ(scene->getMargin().width, 960.0f);  // not re-read yet
    // Reads the visible size again but keeps the margins set before: the right edge becomes 1200 -
    // 50 = 1150 and the centre's height 800 / 2 = 400.
    scene->resetLayout();
    AppScene::Margin m = scene->getMargin();
    EXPECT_FLOAT_EQ(m.width, 1200.0f);
    EXPECT_FLOAT_EQ(m.height, 800.0f);
    EXPECT_FLOAT_EQ(m.rightEdge, 1150.0f);
    EXPECT_FLOAT_EQ(m.center.y, 400.0f);
}

TEST_F(AppSceneTest, SpriteSheetsAreReferenceCounted) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const std::string sheet = "sheets/probe.plist";
    // The frames must be absent at the start, or the checks after loading would pass without any
    // load.
    ASSERT_EQ(cache->getSpriteFrameByName("probe-red.png"), nullptr);

    scene->loadSprites(sheet);
    ASSERT_NE(cache->getSpriteFrameByName("probe-red.png"), nullptr)
        << "the fixture sheet did not load";
    scene->loadSprites(sheet);
    EXPECT_EQ(scene->getSpriteReferences(sheet), 2);
    // Two loads of one file share a single entry with a count of 2.
    ASSERT_EQ(scene->getSpriteSheets().size(), 1u);

    scene->unloadSprites(sheet);  // one load is still unmatched: the frames stay
    EXPECT_NE(cache->getSpriteFrameByName("probe-red.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("probe-blue.png"), nullptr);
    EXPECT_EQ(scene->getSpriteReferences(sheet), 1);

    scene->unloadSprites(sheet);  // the last unload removes them
    EXPECT_EQ(cache->getSpriteFrameByName("probe-red.png"), nullptr);
    EXPECT_TRUE(scene->getSpriteSheets().empty());

    // Unloading again, or a sheet never loaded, changes nothing.
    scene->unloadSprites(sheet);
    scene->unloadSprites("sheets/never-loaded.plist");
    EXPECT_TRUE(scene->getSpriteSheets().empty());
    // An unmatched unload must not push the count below 0, or the next load would end at 0 instead
    // of 1.
    EXPECT_EQ(scene->getSpriteReferences(sheet), 0);

    // A sheet loaded afresh after its last unload reads its frames again.
    scene->loadSprites(sheet);
    EXPECT_NE(cache->getSpriteFrameByName("probe-red.png"), nullptr);
    EXPECT_EQ(scene->getSpriteReferences(sheet), 1);
}

TEST_F(AppSceneTest, SpriteSheetsKeepTheOrderOfTheirFirstLoad) {
    scene->loadSprites("b.plist");
    scene->loadSprites("sheets/probe.plist");
    scene->loadSprites("b.plist");
    ASSERT_EQ(scene->getSpriteSheets().size(), 2u);
    // The repeated load raises the count of the entry in place; it neither moves it to the end nor
    // adds a third one.
    EXPECT_EQ(scene->getSpriteSheets()[0].fileName, "b.plist");
    EXPECT_EQ(scene->getSpriteSheets()[0].references, 2);
    EXPECT_EQ(scene->getSpriteSheets()[1].fileName, "sheets/probe.plist");
}

TEST_F(AppSceneTest, AddingANullLayerChangesNothing) {
    // Both overloads, with and without an order argument, have to ignore null.
    scene->addLayer(nullptr);
    scene->addLayer(nullptr, 5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(AppSceneTest, LayerLookUpByNameFindsTheFirstAdded) {
    // The scene holds the layers once they are added and no frame is run in between, so plain
    // pointers are enough.
    orv::AppLayer* first = orv::AppLayer::create();
    orv::AppLayer* second = orv::AppLayer::create();
    orv::AppLayer* other = orv::AppLayer::create();
    first->setName("page");
    second->setName("page");
    other->setName("other");
    for (orv::AppLayer* layer : {first, second, other}) {
        // Set before adding, since addLayer starts the in-animation with the time it finds.
        layer->setAnimationTime(0);
        scene->addLayer(layer);
    }
    EXPECT_EQ(scene->getLayerWithName("page"), first);
    EXPECT_EQ(scene->getLayerWithName("other"), other);
    EXPECT_EQ(scene->getLayerWithName("none"), nullptr);

    // With no out-animation the layer leaves within the call; the next one of the name is found.
    scene->removeAppLayerWithName("page");
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(scene->getLayerWithName("page"), second);
    // A name that matches nothing removes nothing, so the count stays at 2.
    scene->removeAppLayerWithName("none");
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST_F(AppSceneTest, HdRatioIsTheLargerOfTheTwoAxes) {
    scene->setDesignResolutionMobile(engine::Size(960, 640));
    scene->setDesignResolutionTablet(engine::Size(2048, 1536));
    // The axes give 2048 / 960 = 2.13 and 1536 / 640 = 2.4, so here the height decides.
    EXPECT_FLOAT_EQ(scene->getHdRatio(), 2.4f);
    scene->setDesignResolutionTablet(engine::Size(3840, 640));
    // Now the width decides: 3840 / 960 = 4 against 640 / 640 = 1. Each axis wins once, so a ratio
    // taken from a fixed axis would fail.
    EXPECT_FLOAT_EQ(scene->getHdRatio(), 4.0f);
}

}  // namespace
