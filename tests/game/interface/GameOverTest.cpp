// The game-over screen in the application scene over a stand-in for the in-play layer: the
// result block from the stored high score, the dimming that takes every touch, the band above
// the safe-area inset, the two buttons pressed by real touches, and the back key.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "data/AppLevels.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "interface/GameOverLayer.h"
#include "interface/GameOverNavigation.h"
#include "interface/GameOverScore.h"
#include "menus/CircularButton.h"

using engine::Vec2;

namespace {

constexpr int kLevel = 3;

class GameOverTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        setUpScreens();
        game->status = GAME_OVER;
    }
    void TearDown() override { tearDownScreens(); }

    /// A game-over layer added to the scene; shown (input on) unless `waitIn` is false.
    GameOverLayer* showGameOver(bool waitIn = true) {
        GameOverLayer* layer = GameOverLayer::createGameOverLayer(kLevel);
        EXPECT_TRUE(layer);
        appScene->addLayer(layer);
        if (waitIn) run(0.6f);
        return layer;
    }
    static Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
    }
};

TEST_F(GameOverTest, NoLandingShowsZeroAndTheStoredHighScore) {
    AppLevels::getInstance()->setHighScoreForLevel(kLevel, 7, 0, 0);
    GameOverLayer* layer = showGameOver();
    EXPECT_EQ(layer->getPlanesLanded(), 0);
    EXPECT_EQ(layer->getHighScore(), 7);
    GameOverScore* score = layer->getScoreNode();
    EXPECT_EQ(score->getTitle()->getString(), "GAME OVER");
    EXPECT_EQ(score->getScore()->getString(), "LANDED: 0");
    EXPECT_EQ(score->getHighScore()->getString(), "BEST: 7");
    // A level never played: its high score reads 0.
    GameOverLayer* fresh = GameOverLayer::createGameOverLayer(kLevel + 1);
    EXPECT_EQ(fresh->getScoreNode()->getHighScore()->getString(), "BEST: 0");
    // The block stands centred at three quarters of the height, the lines top to bottom.
    EXPECT_NEAR(centreOf(score->getTitle()).x, kWidth * 0.5f, 1.0f);
    EXPECT_NEAR(score->getPositionY(), kHeight * 0.75f, 0.01f);
    EXPECT_GT(centreOf(score->getTitle()).y, centreOf(score->getScore()).y);
    EXPECT_GT(centreOf(score->getScore()).y, centreOf(score->getHighScore()).y);
    // Building read the result and wrote nothing: the screen itself leaves the score alone.
    EXPECT_EQ(AppLevels::getInstance()->getHighScoreForLevel(kLevel)[0], 7);
    EXPECT_TRUE(game->calls.empty());
}

TEST_F(GameOverTest, ScoreBlockShowsTheLandedCountItIsGivenAndANewRecordBetweenTheLines) {
    GameOverScore* block = GameOverScore::createGameOverScore(12, 40);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getScore()->getString(), "LANDED: 12");
    EXPECT_EQ(block->getHighScore()->getString(), "BEST: 40");
    EXPECT_EQ(block->getNewRecord(), nullptr);
    GameOverScore* record = GameOverScore::createGameOverScore(41, 41, true);
    ASSERT_TRUE(record);
    ASSERT_NE(record->getNewRecord(), nullptr);
    EXPECT_EQ(record->getNewRecord()->getString(), "NEW RECORD!");
    // Between the title and the landed count, clear of both (in the block's space).
    const engine::Rect line = record->getNewRecord()->getBoundingBox();
    EXPECT_GT(record->getTitle()->getBoundingBox().getMinY(), line.getMaxY());
    EXPECT_LT(record->getScore()->getBoundingBox().getMaxY(), line.getMinY());
}

TEST_F(GameOverTest, TouchesOnTheDimmedAreaDoNothing) {
    GameOverLayer* layer = showGameOver();
    ASSERT_TRUE(layer->eventsActive());
    // Over the middle of the field and near the top corners: the dimming takes them all.
    for (Vec2 p : {Vec2(kWidth * 0.5f, kHeight * 0.5f), Vec2(10.0f, kHeight - 10.0f),
                   Vec2(kWidth - 10.0f, 300.0f)})
        tap(p);
    EXPECT_EQ(game->touches, 0);
    EXPECT_TRUE(game->calls.empty());
    EXPECT_TRUE(inScene(layer));
    EXPECT_TRUE(layer->eventsActive());
}

TEST_F(GameOverTest, BandStandsAboveTheSafeAreaInset) {
    struct Case {
        int value;
        float tableScale;
        float bandY;  // window points
    };
    // Phone insets: 0 and 100 (value 4); the offset is in the root's units.
    const Case cases[] = {{0, 1.0f, 20.0f}, {4, 1.0f, 120.0f}, {0, 2.4f, 48.0f}, {4, 2.4f, 288.0f}};
    for (const Case& c : cases) {
        SafeArea::destroyInstance();
        SafeArea::getInstance()->updateSafeAreaValue(c.value);
        AppData::getInstance()->tableScale = c.tableScale;
        GameOverLayer* layer = GameOverLayer::createGameOverLayer(kLevel);
        ASSERT_TRUE(layer);
        GameOverNavigation* band = layer->getNavigation();
        EXPECT_FLOAT_EQ(band->getPositionY(), SafeArea::getInstance()->getSafeArea().height + 20.0f)
            << c.value;
        EXPECT_NEAR(band->getBand()->convertToWorldSpace(Vec2(0.0f, 0.0f)).y, c.bandY, 0.01f)
            << c.value << " " << c.tableScale;
        // The strip spans the window whatever the scale.
        EXPECT_NEAR(band->getBand()
                        ->convertToWorldSpace(Vec2(band->getBand()->getContentSize().width, 0.0f))
                        .x,
                    kWidth, 0.5f);
        EXPECT_EQ(layer->getNavigationState(), 1);
    }
}

TEST_F(GameOverTest, DimmingCoversTheWindowAtEveryTableScale) {
    AppData::getInstance()->tableScale = 2.4f;
    GameOverLayer* layer = showGameOver();
    engine::Node* shield = layer->getDimmingMenu()->getChildren().at(0);
    const Vec2 low = shield->convertToWorldSpace(Vec2(0.0f, 0.0f));
    const Vec2 high = shield->convertToWorldSpace(
        Vec2(shield->getContentSize().width, shield->getContentSize().height));
    EXPECT_NEAR(low.x, 0.0f, 0.5f);
    EXPECT_NEAR(low.y, 0.0f, 0.5f);
    EXPECT_NEAR(high.x, kWidth, 0.5f);
    EXPECT_NEAR(high.y, kHeight, 0.5f);
    tap(Vec2(kWidth * 0.5f, kHeight - 5.0f));
    EXPECT_EQ(game->touches, 0);
}

TEST_F(GameOverTest, MenuLeavesAndASecondPressIsIgnored) {
    GameOverLayer* layer = showGameOver();
    engine::RefPtr<GameOverLayer> keep(layer);
    GameOverNavigation* band = layer->getNavigation();
    tap(centreOf(band->getMenuButton()));
    // The game wrote its result when it ended: leaving writes nothing.
    EXPECT_EQ(game->calls, (std::vector<std::string>{"leaveGame"}));
    EXPECT_FALSE(inScene(layer));  // taken away at once
    EXPECT_FALSE(playsSound([&] { band->btnPress(band->getReplayButton()); }));
    EXPECT_FALSE(playsSound([&] { band->btnPress(band->getMenuButton()); }));
    backKey();
    EXPECT_EQ(game->calls.size(), 1u);
}

TEST_F(GameOverTest, ReplayPlaysAgain) {
    ASSERT_GT(nextSoundId(), 0) << "no audio device";
    GameOverLayer* layer = showGameOver();
    GameOverNavigation* band = layer->getNavigation();
    EXPECT_TRUE(playsSound([&] { tap(centreOf(band->getReplayButton())); }));
    EXPECT_EQ(game->calls, (std::vector<std::string>{"retryGame"}));
    EXPECT_EQ(game->status, GAME_PLAYING);
    run(0.1f);  // the layer was kept to the end of the frame, then released
    EXPECT_EQ(appScene->getChildrenCount(), 1u);
}

TEST_F(GameOverTest, TheWatchButtonComesOnlyWithARecordingAndWatchesTheGame) {
    // No recording (a game that cannot be watched): the two buttons alone, centred.
    GameOverLayer* plain = showGameOver();
    GameOverNavigation* band = plain->getNavigation();
    EXPECT_EQ(band->getWatchButton(), nullptr);
    EXPECT_EQ(band->getMenu()->getChildrenCount(), 2u);
    EXPECT_NEAR((centreOf(band->getMenuButton()).x + centreOf(band->getReplayButton()).x) * 0.5f,
                kWidth * 0.5f, 1.0f);
    plain->removeFromParent();

    // Recorded: a third button right of the others, the three centred on the band.
    game->canWatch = true;
    GameOverLayer* layer = showGameOver();
    band = layer->getNavigation();
    CircularButton* watch = band->getWatchButton();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(band->getMenu()->getChildrenCount(), 3u);
    EXPECT_GT(centreOf(watch).x, centreOf(band->getReplayButton()).x);
    EXPECT_NEAR((centreOf(band->getMenuButton()).x + centreOf(watch).x) * 0.5f, kWidth * 0.5f,
                1.0f);
    // The press takes the screen away and hands the game over to the watch, once.
    director_->pause();  // as the screen holds the field
    tap(centreOf(watch));
    EXPECT_EQ(game->calls, (std::vector<std::string>{"watchLastGame"}));
    EXPECT_FALSE(director_->isPaused());
    EXPECT_FALSE(inScene(layer));
    band->btnPress(watch);
    EXPECT_EQ(game->calls.size(), 1u);
}

TEST_F(GameOverTest, BackKeyGoesToTheMenusOnlyOnceShown) {
    ASSERT_GT(nextSoundId(), 0) << "no audio device";
    GameOverLayer* layer = showGameOver(false);
    // Coming in: input off, nothing happens, nothing sounds.
    EXPECT_FALSE(playsSound([&] { backKey(); }));
    EXPECT_FALSE(playsSound(
        [&] { layer->getNavigation()->btnPress(layer->getNavigation()->getMenuButton()); }));
    EXPECT_TRUE(game->calls.empty());
    run(0.6f);
    backKey();
    EXPECT_EQ(game->calls, (std::vector<std::string>{"leaveGame"}));
    backKey();
    EXPECT_EQ(game->calls.size(), 1u);
    EXPECT_EQ(game->status, GAME_OVER);  // the game's own handler does nothing at game over
}

}  // namespace

namespace {

// Pixels on the software backend over a white field: the dimming everywhere, the band at the
// bottom above the inset, darker again.
class GameOverPixelTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    void SetUp() override { setUpScreens(engine::BackendKind::Software); }
    void TearDown() override { tearDownScreens(); }
};

TEST_F(GameOverPixelTest, DimmingOverTheFieldAndTheBandAboveTheInset) {
    // No inset, as the game's design then has no frame around it: the band from 20 to 270.
    SafeArea::getInstance()->updateSafeAreaValue(0);
    engine::LayerColor* field = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    game->addChild(field);
    GameOverLayer* layer = GameOverLayer::createGameOverLayer(kLevel);
    layer->setAnimationTime(0.0f);
    appScene->addLayer(layer);
    run(0.6f);  // the result block has settled
    capture("game-over-white");
    const engine::Color4B dimmed(55, 55, 55, 255);
    const engine::Color4B banded(3, 3, 3, 255);  // 55 under a further 240 of black
    for (Vec2 p : {Vec2(3, 3), Vec2(3, 16), Vec2(kWidth - 3, kHeight - 3), Vec2(3, kHeight - 3),
                   Vec2(kWidth - 3, 280)})
        EXPECT_TRUE(uitest::colorNear(at(p.x, p.y), dimmed)) << p.x << "," << p.y;
    for (Vec2 p : {Vec2(3, 25), Vec2(kWidth - 3, 265), Vec2(100, 150)})
        EXPECT_TRUE(uitest::colorNear(at(p.x, p.y), banded)) << p.x << "," << p.y;
}

}  // namespace
