// The in-play controls over a real game of a fixture level: where the buttons stand (also on a
// screen with rounded corners), what the pause and speed buttons do in each state of the
// session, and what the game's calls change on the panels and glyphs.
#include <gtest/gtest.h>

#include "../session/GameTestSupport.h"
#include "engine/platform/HostActivity.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Menu.h"
#include "frame/AppLayer.h"
#include "interface/GameInterface.h"
#include "menus/BlinkButton.h"
#include "overlays/GameScore.h"
#include "overlays/GameSpeedControl.h"

using engine::Vec2;

namespace {

// Presses go in as touches at a button's centre. What they did is read back from the static
// Game::gameStatus and Game::GAME_SPEED_FAKTOR, the glyphs and the panels. Some tests lay the
// controls over a running game; others build them alone, to check them without one.
class GameInterfaceTest : public gametest::GameTest {
protected:
    void SetUp() override {
        // The corner radius is host state shared by the tests, so it is reset on both sides: a
        // radius of 12 left by one test would shift the buttons of the next.
        engine::HostActivity::reset();
        gametest::GameTest::SetUp();
    }
    void TearDown() override {
        gametest::GameTest::TearDown();
        engine::HostActivity::reset();
    }
    /// A playing game of the plain fixture level with controls of its own on top.
    GameInterface* playingGameWithControls() {
        // Null when the level does not start; callers assert on the result before using it.
        if (!start(gametest::LEVEL_PLAIN)) return nullptr;
        step(2.0f);
        // The game's own controls when it builds them; else a set of our own on top of it.
        controls_ = game->gameInterface;
        if (!controls_) {
            controls_ = GameInterface::createGameInterface(gametest::LEVEL_PLAIN);
            game->addChild(controls_, 1000);
        }
        return controls_;
    }
    static Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    // The centre is taken once, so the touch ends where it began even if the button moves or
    // scales while held.
    void press(engine::Node* button) {
        const Vec2 at = centreOf(button);
        touchBegan(5, at);
        touchEnded(5, at);
    }
    // Not owning: the node the controls hang on keeps them alive. Stays null in tests that build
    // their own set.
    GameInterface* controls_ = nullptr;
};

TEST_F(GameInterfaceTest, ButtonsStandInTheBottomCornersAndMoveInOnRoundScreens) {
    for (float radius : {0.0f, 12.0f}) {
        engine::HostActivity::setCornerRadius(radius);
        GameInterface* controls = GameInterface::createGameInterface(gametest::LEVEL_PLAIN);
        ASSERT_TRUE(controls);
        orv::AppScene::getInstance()->addChild(controls);
        const engine::Size v = engine::Director::getInstance()->getVisibleSize();
        // The shift is a fixed 20 for a rounded screen, not the radius itself: with radius 12 the
        // speed button's centre goes from (75, 55) to (95, 75).
        const float r = radius > 0.0f ? 20.0f : 0.0f;
        const Vec2 pause = centreOf(controls->getPauseButton());
        EXPECT_NEAR(pause.x, v.width - 50.0f - r, 1e-3f) << radius;  // flush with the right edge
        EXPECT_NEAR(pause.y, 70.0f + r, 1e-3f) << radius;
        const Vec2 speed = centreOf(controls->getSpeedButton());
        EXPECT_NEAR(speed.x, 75.0f + r, 1e-3f) << radius;
        EXPECT_NEAR(speed.y, 55.0f + r, 1e-3f) << radius;
        EXPECT_EQ(controls->getPauseButton()->getTag(), GameInterface::PAUSE_BUTTON_TAG);
        EXPECT_EQ(controls->getSpeedButton()->getTag(), GameInterface::SPEED_BUTTON_TAG);
        EXPECT_FALSE(controls->getMenu()->isSwallowTouches());
        EXPECT_EQ(controls->getLandedPlanesPanel()->getType(), GameScore::LANDED_PLANES);
        EXPECT_EQ(controls->getTopScorePanel()->getType(), GameScore::TOP_SCORE);
        // Taken out before the next pass, so two sets never stand in the scene together.
        controls->removeFromParent();
    }
}

TEST_F(GameInterfaceTest, PauseButtonTwicePausesThenRemovesThePauseLayerAndResumes) {
    GameInterface* controls = playingGameWithControls();
    ASSERT_TRUE(controls);
    ASSERT_EQ(Game::gameStatus, GAME_PLAYING);
    press(controls->getPauseButton());
    EXPECT_EQ(Game::gameStatus, GAME_PAUSED);
    // The glyph shows what the next press will do, hence the play symbol while paused.
    EXPECT_EQ(controls->getPauseGlyph()->getString(), GameInterface::PLAY_GLYPH);
    step(1.0f);
    // The reference keeps the layer alive after the scene lets go of it; without it the
    // getParent() check below could read a destroyed node.
    engine::RefPtr<orv::AppLayer> shown =
        orv::AppScene::getInstance()->getLayerWithName(GameInterface::PAUSE_LAYER_NAME);
    ASSERT_TRUE(shown);  // the game's own pause layer

    press(controls->getPauseButton());
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    // Input goes off with the press itself, while the layer leaves the scene only during the step
    // that follows.
    EXPECT_FALSE(shown->eventsActive());
    EXPECT_EQ(controls->getPauseGlyph()->getString(), GameInterface::PAUSE_GLYPH);
    step(1.0f);
    EXPECT_EQ(shown->getParent(), nullptr);  // animated out and gone
    EXPECT_EQ(orv::AppScene::getInstance()->getLayerWithName(GameInterface::PAUSE_LAYER_NAME),
              nullptr);
}

TEST_F(GameInterfaceTest, SpeedButtonActsOnlyWhileTheGameIsPlaying) {
    GameInterface* controls = playingGameWithControls();
    ASSERT_TRUE(controls);
    // The factor runs 1.0, 2.0, ignored while paused, then back to 1.0. A press that wrongly
    // counted would show as the other value.
    press(controls->getSpeedButton());
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 2.0);
    game->pauseGame();
    press(controls->getSpeedButton());
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 2.0);  // paused: nothing
    game->resumeGame();
    press(controls->getSpeedButton());
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 1.0);
    // Only the status is written and no ending is run, so the status alone has to stop both
    // buttons.
    Game::gameStatus = GAME_ENDED;  // the game has ended
    press(controls->getSpeedButton());
    press(controls->getPauseButton());
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 1.0);
    EXPECT_EQ(Game::gameStatus, GAME_ENDED);
}

TEST_F(GameInterfaceTest, WithoutAGameTheButtonsDoNothing) {
    GameInterface* controls = GameInterface::createGameInterface(gametest::LEVEL_PLAIN);
    orv::AppScene::getInstance()->addChild(controls);
    ASSERT_EQ(AppData::getInstance()->currentGame, nullptr);
    // Set to playing so that the status cannot be what stops the buttons; the missing game has to.
    Game::gameStatus = GAME_PLAYING;
    press(controls->getPauseButton());
    press(controls->getSpeedButton());
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 1.0);
}

TEST_F(GameInterfaceTest, GameCallsReachThePanelsAndTheGlyphs) {
    // Never added to the scene and never stepped, so each change must show as soon as the call
    // returns.
    GameInterface* controls = GameInterface::createGameInterface(gametest::LEVEL_PLAIN);
    controls->updateLives(3);
    // The label counts spare lives beyond the current one: 3 gives 2, and a single life leaves it
    // empty.
    EXPECT_EQ(controls->getLandedPlanesPanel()->getLivesLabel()->getString(), "° + 2");
    // Calls the control directly, since its button does nothing without a game. It comes before
    // reset() so that the 1.0 is not checked on an untouched factor.
    controls->getSpeedControl()->click(0.0f);
    controls->reset();
    EXPECT_EQ(Game::GAME_SPEED_FAKTOR, 1.0);
    EXPECT_EQ(controls->getLandedPlanesPanel()->getLivesLabel()->getString(),
              "");  // one life a game
    controls->updatePlanesLanded(7);
    EXPECT_EQ(controls->getLandedPlanesPanel()->getValues()[0], 7);

    // One call dims the pause glyph, the top score and the speed icon together, to 50 of 255, and
    // also swaps the glyph.
    controls->displayGameIcons(false);
    EXPECT_EQ(controls->getPauseGlyph()->getString(), GameInterface::PLAY_GLYPH);
    EXPECT_EQ(controls->getPauseGlyph()->getOpacity(), 50);
    EXPECT_EQ(controls->getTopScorePanel()->getMainLabel()->getOpacity(), 50);
    EXPECT_EQ(controls->getSpeedControl()->getIconLabel()->getOpacity(), 50);
    controls->displayGameIcons(true);
    EXPECT_EQ(controls->getPauseGlyph()->getString(), GameInterface::PAUSE_GLYPH);
    EXPECT_EQ(controls->getPauseGlyph()->getOpacity(), 255);

    // Clicked again first, so that gameOver() has a fast-forward indicator to hide.
    controls->getSpeedControl()->click(0.0f);
    controls->gameOver();
    EXPECT_FALSE(controls->getSpeedControl()->getFastForwardIndicator()->isVisible());
}

}  // namespace
