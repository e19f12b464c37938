// The splash screen on the real launch: its countdown, what it loads, the background it puts
// under every page and the start page it hands over to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "MenusTestSupport.h"
#include "data/AppData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "menus/Background.h"
#include "menus/SplashScreen.h"
#include "services/TexturesHelper.h"

namespace {

class SplashScreenTest : public menustest::MenusTest {
protected:
    int countLayers(const std::string& name) const {
        int n = 0;
        for (engine::Node* child : scene_->getChildren()) n += child->getName() == name;
        return n;
    }
};

TEST_F(SplashScreenTest, ShowsTheLogoForThreeSecondsThenPutsTheBackgroundUnderTheStartPage) {
    SplashScreen* splash = show(SplashScreen::createSplashScreen());
    EXPECT_EQ(splash->getLogo()->getOpacity(), 255);  // faded in within 0.5 s
    EXPECT_EQ(splash->getLogo()->getPosition(), scene_->getMargin().center);
    EXPECT_EQ(scene_->getSpriteReferences(SplashScreen::SHEET), 1);
    run(2.3f);  // 2.9 s in all
    EXPECT_EQ(layer(StartPage::LAYER_NAME), nullptr);
    run(0.15f);  // past 3 s: the shared assets, the background and the start page
    EXPECT_FALSE(AppData::getInstance()->planes.empty());
    for (const char* sheet :
         {"sprites.plist", "game-interface/game-interface.plist", "safe-area.plist"})
        EXPECT_GE(scene_->getSpriteReferences(sheet), 1) << sheet;
    ASSERT_NE(layer(StartPage::LAYER_NAME), nullptr);
    ASSERT_NE(layer(Background::LAYER_NAME), nullptr);
    EXPECT_LT(layer(Background::LAYER_NAME)->getLocalZOrder(),
              layer(StartPage::LAYER_NAME)->getLocalZOrder());
    run(1.0f);
    EXPECT_EQ(layer(SplashScreen::LAYER_NAME), nullptr);
    EXPECT_EQ(scene_->getSpriteReferences(SplashScreen::SHEET), 0);
    EXPECT_EQ(countLayers(Background::LAYER_NAME), 1);
    EXPECT_TRUE(layer(StartPage::LAYER_NAME)->eventsActive());
}

TEST_F(SplashScreenTest, ALongFirstFrameEndsTheSplashOnThatFrame) {
    scene_->addLayer(SplashScreen::createSplashScreen());
    auto* splash = dynamic_cast<SplashScreen*>(layer(SplashScreen::LAYER_NAME));
    ASSERT_TRUE(splash);
    splash->update(3.5f);
    EXPECT_NE(layer(StartPage::LAYER_NAME), nullptr);
    EXPECT_EQ(countLayers(Background::LAYER_NAME), 1);
    EXPECT_LT(splash->getLogo()->getOpacity(), 255);  // its fade-in had not finished
    run(1.0f);  // the countdown is off: nothing is added twice
    EXPECT_EQ(layer(SplashScreen::LAYER_NAME), nullptr);
    EXPECT_EQ(countLayers(Background::LAYER_NAME), 1);
    EXPECT_EQ(countLayers(StartPage::LAYER_NAME), 1);
}

TEST_F(SplashScreenTest, BackgroundIsBuiltAgainForANewScreenSize) {
    Background* background = show(Background::createBackground());
    ASSERT_EQ(background->getChildrenCount(), 1u);  // the baked water
    auto* water = dynamic_cast<engine::Sprite*>(background->getChildren()[0]);
    ASSERT_TRUE(water);
    EXPECT_EQ(water->getTexture(), Background::bakedWater());
    EXPECT_TRUE(water->getTexture()->isOpaque());
    view_->setFrameSize(1136.0f, 640.0f);
    GameApplication::applyDesignResolution();
    director_->getEventDispatcher()->dispatchCustomEvent(orv::AppLayer::SCREEN_SIZE_CHANGED);
    ASSERT_EQ(background->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(background->getChildren()[0]->getContentSize().width,
                    director_->getVisibleSize().width);
    EXPECT_GT(director_->getVisibleSize().width, 1000.0f);
}

// The baked water shows what the blue under the magnified waves showed, from one opaque layer.
class BackgroundPixelTest : public menustest::MenusTest {
protected:
    void SetUp() override { launch(engine::BackendKind::Software); }

    // The frame's pixels with only `node` on the scene.
    std::vector<uint8_t> framePixels(engine::Node* node, const std::string& name) {
        scene_->addChild(node);
        step();
        const std::string path = menustest::scratchDir() + "/" + name + ".png";
        EXPECT_TRUE(director_->getRenderer()->screenshot(path));
        node->removeFromParent();
        engine::RefPtr<engine::Texture2D> shot = engine::Texture2D::createWithImageFile(path);
        return shot ? shot->getPixels() : std::vector<uint8_t>();
    }
};

TEST_F(BackgroundPixelTest, BakedWaterShowsTheWavesOverTheBlue) {
    const engine::Size visible = director_->getVisibleSize();
    engine::Node* layers = engine::Node::create();
    layers->addChild(
        engine::LayerColor::create(Background::WATER_COLOR, visible.width, visible.height));
    layers->addChild(orv::TexturesHelper::fillScreenWithTexture(Background::WATER_TEXTURE,
                                                                Background::WATER_SCALE));
    const std::vector<uint8_t> twoLayers = framePixels(layers, "two-layers");
    director_->getRenderer()->setCountsFill(true);
    const std::vector<uint8_t> baked = framePixels(Background::createBackground(), "baked");
    EXPECT_NEAR(director_->getRenderer()->getOverdraw(), 1.0, 1e-3);
    ASSERT_EQ(baked.size(), twoLayers.size());
    ASSERT_FALSE(baked.empty());
    // Rounding of the filtering may differ by a step or two on another device; none here.
    int worst = 0;
    for (size_t i = 0; i < baked.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(baked[i]) - twoLayers[i]));
    EXPECT_LE(worst, 2);
}

}  // namespace
