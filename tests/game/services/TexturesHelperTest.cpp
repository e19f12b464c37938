/*
 * Checks the sprite that covers the screen with a repeated texture, first by its properties and
 * then by the pixels of one drawn frame. The fixture builds an offscreen software view of 960 by
 * 640 and hands it to the director, which the helper's sizes and the drawing depend on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/TexturesHelper.h"

namespace {

class TexturesHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The singletons are dropped before they are set up again, so that no view, search path or
        // asset root carries over from another test.
        engine::Director::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_FIXTURES_DIR "/game/frame");
        engine::FileUtils::getInstance()->setSearchPaths({"2.0"});
        view =
            engine::View::create("textures", engine::Size(960, 640), engine::BackendKind::Software);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
    }
    void TearDown() override { engine::Director::destroyInstance(); }
    engine::View* view = nullptr;
};

TEST_F(TexturesHelperTest, TilesTheTextureOverTheVisibleScreen) {
    engine::Sprite* sprite = orv::TexturesHelper::fillScreenWithTexture("textures/tile.png", 2.0f);
    ASSERT_NE(sprite, nullptr);
    // The sprite is sized before scaling: 960 / 2 = 480 wide and 640 / 2 = 320 high, so scale 2
    // brings it back to the full screen.
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 480.0f);
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, 320.0f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, 480.0f);
    EXPECT_FLOAT_EQ(sprite->getTextureRect().size.height, 320.0f);
    engine::Texture2D* texture = sprite->getTexture();
    // The texture rectangle is far larger than the 8-pixel tile, so the tiling relies on Repeat in
    // both directions.
    EXPECT_EQ(texture->getWrapS(), engine::TextureWrap::Repeat);
    EXPECT_EQ(texture->getWrapT(), engine::TextureWrap::Repeat);
    EXPECT_EQ(texture->getMinFilter(), engine::TextureFilter::Linear);
    EXPECT_EQ(texture->getMagFilter(), engine::TextureFilter::Linear);

    // Drawn, the 8-pixel tile (green left half, white right half) at scale 2 repeats every
    // 16 pixels across the whole frame.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sprite);
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->step(1.0f / 60.0f);
    engine::Renderer* renderer = view->getRenderer();
    // The x values are 3, 483 and 947, in the first, 31st and last of the 60 repeats. Each lies 3
    // pixels into its 16-pixel repeat, inside the green half (0 to 7); adding 8 gives 11, inside
    // the white half.
    for (int x : {3, 16 * 30 + 3, 16 * 59 + 3}) {
        for (int y : {3, 320, 636}) {
            SCOPED_TRACE(testing::Message() << "green at " << x << "," << y);
            engine::Color4B pixel;
            ASSERT_TRUE(renderer->readPixel(x, y, &pixel));
            EXPECT_LT(pixel.r, 40);
            EXPECT_GT(pixel.g, 215);
            engine::Color4B white;
            ASSERT_TRUE(renderer->readPixel(x + 8, y, &white));
            // Green is high in both halves, so red and blue are what tell white from green.
            EXPECT_GT(white.r, 215);
            EXPECT_GT(white.b, 215);
        }
    }
}

TEST_F(TexturesHelperTest, AMissingImageGivesNoSprite) {
    EXPECT_EQ(orv::TexturesHelper::fillScreenWithTexture("textures/none.png", 1.0f), nullptr);
}

}  // namespace
