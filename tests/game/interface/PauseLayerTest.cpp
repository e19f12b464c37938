// The pause layer in the application scene over a stand-in for the in-play layer: its build,
// the four buttons pressed by real touches through the menu, the input switch, the back key
// shared with the game, and its layout after a screen-size change (geometry and pixels).
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "interface/GameInterface.h"
#include "interface/GameInterfacePause.h"
#include "menus/CircularButton.h"

using engine::Vec2;

namespace {

class PauseLayerTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    void SetUp() override { setUpScreens(); }
    void TearDown() override { tearDownScreens(); }

    /// A pause layer added to the scene; shown (input on) unless `waitIn` is false.
    GameInterfacePause* showPause(bool waitIn = true) {
        GameInterfacePause* pause = GameInterfacePause::createGameInterfacePause();
        EXPECT_TRUE(pause);
        appScene->addLayer(pause);
        if (waitIn) run(0.6f);
        return pause;
    }
    Vec2 centreOf(const engine::Node* node) const {
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
    }
    void press(GameInterfacePause* pause, int tag) { tap(centreOf(pause->getButton(tag))); }
};

TEST_F(PauseLayerTest, BuildsNamedWithTitleAndFourButtonsInOrder) {
    orv::AppSound::getInstance()->setSound(false);
    GameInterfacePause* pause = showPause();
    EXPECT_EQ(appScene->getLayerWithName(GameInterface::PAUSE_LAYER_NAME), pause);
    EXPECT_EQ(pause->getTitle()->getString(), "PAUSED");
    // Left to right: navigation, music, sound, play; the toggles show the settings.
    const int order[] = {GameInterfacePause::NAVIGATION_TAG, GameInterfacePause::MUSIC_TAG,
                         GameInterfacePause::SOUND_TAG, GameInterfacePause::PLAY_TAG};
    float lastX = -1e9f;
    for (int tag : order) {
        CircularButton* button = pause->getButton(tag);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getTag(), tag);
        const float x = centreOf(button).x;
        EXPECT_GT(x, lastX) << tag;
        lastX = x;
    }
    EXPECT_TRUE(pause->getButton(GameInterfacePause::MUSIC_TAG)->getStatus());
    EXPECT_FALSE(pause->getButton(GameInterfacePause::SOUND_TAG)->getStatus());
    // Title above the middle, buttons below it, both inside the band.
    const float middle = kHeight * 0.5f;
    EXPECT_NEAR(centreOf(pause->getTitle()).y, middle + 60.0f, 1.0f);
    EXPECT_LT(centreOf(pause->getButton(GameInterfacePause::PLAY_TAG)).y, middle);
    EXPECT_GT(centreOf(pause->getButton(GameInterfacePause::PLAY_TAG)).y, middle - 150.0f);
}

TEST_F(PauseLayerTest, MusicPressedTwiceReturnsToItsStatusShowingEachStep) {
    orv::AppSound* sound = orv::AppSound::getInstance();
    GameInterfacePause* pause = showPause();
    CircularButton* music = pause->getButton(GameInterfacePause::MUSIC_TAG);
    ASSERT_TRUE(sound->getMusicStatus());

    press(pause, GameInterfacePause::MUSIC_TAG);
    EXPECT_FALSE(sound->getMusicStatus());
    EXPECT_FALSE(music->getStatus());
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("musicOn", true));
    EXPECT_TRUE(sound->getSoundStatus());  // the other toggle is untouched

    press(pause, GameInterfacePause::MUSIC_TAG);
    EXPECT_TRUE(sound->getMusicStatus());
    EXPECT_TRUE(music->getStatus());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("musicOn", false));

    // Sound effects the same way, and the layer stays open through all of it.
    press(pause, GameInterfacePause::SOUND_TAG);
    EXPECT_FALSE(sound->getSoundStatus());
    EXPECT_FALSE(pause->getButton(GameInterfacePause::SOUND_TAG)->getStatus());
    EXPECT_TRUE(pause->eventsActive());
    EXPECT_TRUE(inScene(pause));
    EXPECT_TRUE(game->calls.empty());
}

TEST_F(PauseLayerTest, PressesWhileInputIsOffDoNothingAndAreSilent) {
    ASSERT_GT(nextSoundId(), 0) << "no audio device: the silence check would prove nothing";
    orv::AppSound* sound = orv::AppSound::getInstance();
    // Still fading in: the layer's input is off.
    GameInterfacePause* pause = showPause(false);
    ASSERT_FALSE(pause->eventsActive());
    for (int tag : {GameInterfacePause::MUSIC_TAG, GameInterfacePause::SOUND_TAG,
                    GameInterfacePause::PLAY_TAG, GameInterfacePause::NAVIGATION_TAG}) {
        EXPECT_FALSE(playsSound([&] { pause->btnPress(pause->getButton(tag)); })) << tag;
    }
    EXPECT_TRUE(sound->getMusicStatus());
    EXPECT_TRUE(sound->getSoundStatus());
    EXPECT_TRUE(game->calls.empty());

    // Shown: a press sounds and acts.
    run(0.6f);
    ASSERT_TRUE(pause->eventsActive());
    EXPECT_TRUE(playsSound([&] { press(pause, GameInterfacePause::MUSIC_TAG); }));
    EXPECT_FALSE(sound->getMusicStatus());
}

TEST_F(PauseLayerTest, PlayResumesOnceAndTheLayerLeaves) {
    GameInterfacePause* pause = showPause();
    engine::RefPtr<GameInterfacePause> keep(pause);
    press(pause, GameInterfacePause::PLAY_TAG);
    EXPECT_EQ(game->calls, std::vector<std::string>{"resumeGame"});
    EXPECT_FALSE(pause->eventsActive());
    // A second press on the way out is ignored, and silent.
    EXPECT_FALSE(
        playsSound([&] { pause->btnPress(pause->getButton(GameInterfacePause::PLAY_TAG)); }));
    EXPECT_FALSE(
        playsSound([&] { pause->btnPress(pause->getButton(GameInterfacePause::NAVIGATION_TAG)); }));
    EXPECT_EQ(game->calls.size(), 1u);
    run(0.5f);
    EXPECT_FALSE(inScene(pause));
    EXPECT_FLOAT_EQ(pause->getScale(), 1.0f);  // it only faded
}

TEST_F(PauseLayerTest, NavigationQuitsTheGame) {
    GameInterfacePause* pause = showPause();
    press(pause, GameInterfacePause::NAVIGATION_TAG);
    EXPECT_EQ(game->calls, std::vector<std::string>{"quitGame"});
    run(0.5f);
    EXPECT_EQ(appScene->getLayerWithName(GameInterface::PAUSE_LAYER_NAME), nullptr);
}

TEST_F(PauseLayerTest, BackKeyClosesTheLayerAndTheGameResumesOnTheSamePress) {
    GameInterfacePause* pause = showPause();
    backKey();
    EXPECT_EQ(game->status, GAME_PLAYING);
    EXPECT_EQ(game->calls, std::vector<std::string>{"resumeGame"});
    EXPECT_FALSE(pause->eventsActive());
    run(0.5f);
    EXPECT_EQ(appScene->getLayerWithName(GameInterface::PAUSE_LAYER_NAME), nullptr);
    // Another back key now reaches the game alone: it pauses again.
    backKey();
    EXPECT_EQ(game->status, GAME_PAUSED);
}

TEST_F(PauseLayerTest, BackKeyWhileTheLayerFadesInStillTakesItAway) {
    // The game resumes on any back key while paused; a panel left over a running game would
    // dim the field until a button was pressed.
    GameInterfacePause* pause = showPause(false);
    run(0.2f);
    backKey();
    EXPECT_EQ(game->status, GAME_PLAYING);
    run(0.6f);
    EXPECT_FALSE(inScene(pause));
}

TEST_F(PauseLayerTest, DimmingCoversTheWindowAfterAScreenSizeChange) {
    GameInterfacePause* pause = showPause();
    auto covers = [&](float w, float h) {
        const Vec2 low = pause->getDimming()->convertToWorldSpace(Vec2(0.0f, 0.0f));
        const Vec2 high = pause->getDimming()->convertToWorldSpace(Vec2(100.0f, 100.0f));
        EXPECT_NEAR(low.x, 0.0f, 0.5f);
        EXPECT_NEAR(low.y, 0.0f, 0.5f);
        EXPECT_NEAR(high.x, w, 0.5f);
        EXPECT_NEAR(high.y, h, 0.5f);
        const Vec2 bandLow = pause->getBand()->convertToWorldSpace(Vec2(0.0f, 0.0f));
        const Vec2 bandHigh = pause->getBand()->convertToWorldSpace(Vec2(100.0f, 300.0f));
        EXPECT_NEAR(bandLow.x, 0.0f, 0.5f);
        EXPECT_NEAR(bandHigh.x, w, 0.5f);
        EXPECT_NEAR(bandLow.y, h * 0.5f - 150.0f, 0.5f);
        EXPECT_NEAR(bandHigh.y, h * 0.5f + 150.0f, 0.5f);
    };
    covers(kWidth, kHeight);
    // A level's design with the safe-area frame around it: wider and taller than the menus'.
    view_->setDesignResolutionSize(1110.0f, 790.0f, engine::ResolutionPolicy::FixedHeight);
    appScene->resetLayout();
    director_->getEventDispatcher()->dispatchCustomEvent(orv::AppLayer::SCREEN_SIZE_CHANGED);
    const orv::AppScene::Margin margin = appScene->getMargin();
    ASSERT_GT(margin.height, kHeight);
    covers(margin.width, margin.height);
}

// Pixels on the software backend: over a white field the dimming darkens every corner and the
// band darkens the middle twice, before and after a screen-size change.
class PauseLayerPixelTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    void SetUp() override { setUpScreens(engine::BackendKind::Software); }
    void TearDown() override { tearDownScreens(); }
};

TEST_F(PauseLayerPixelTest, DimmingAndBandOverTheWholeWindow) {
    engine::LayerColor* field = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    field->setContentSize(engine::Size(4000.0f, 4000.0f));
    game->addChild(field);
    GameInterfacePause* pause = GameInterfacePause::createGameInterfacePause();
    pause->setAnimationTime(0.0f);
    appScene->addLayer(pause);
    // White under one dimming: 255 * (1 - 200 / 255) = 55; under the band too: about 12.
    const engine::Color4B dimmed(55, 55, 55, 255);
    const engine::Color4B banded(12, 12, 12, 255);
    auto check = [&](float w, float h) {
        step();
        for (Vec2 p : {Vec2(2, 2), Vec2(w - 3, 2), Vec2(2, h - 3), Vec2(w - 3, h - 3),
                       Vec2(w * 0.5f, h * 0.5f + 200.0f)})
            EXPECT_TRUE(uitest::colorNear(at(p.x, p.y), dimmed)) << p.x << "," << p.y;
        for (Vec2 p : {Vec2(2, h * 0.5f + 140.0f), Vec2(w - 3, h * 0.5f - 140.0f)})
            EXPECT_TRUE(uitest::colorNear(at(p.x, p.y), banded)) << p.x << "," << p.y;
    };
    check(kWidth, kHeight);
    capture("pause-white");
    view_->setDesignResolutionSize(1110.0f, 790.0f, engine::ResolutionPolicy::FixedHeight);
    appScene->resetLayout();
    director_->getEventDispatcher()->dispatchCustomEvent(orv::AppLayer::SCREEN_SIZE_CHANGED);
    const orv::AppScene::Margin margin = appScene->getMargin();
    check(margin.width, margin.height);
}

}  // namespace
