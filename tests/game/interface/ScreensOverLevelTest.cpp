// The pause layer and the game-over screen over the first shipped level, played by the real
// in-play layer on the software backend: the back key and the buttons through the engine's
// event dispatcher, the field's pixels with and without the screens, and the stored result.
// With TARMIVA_SCREENS_SCREENSHOT set to a folder the frames are written there
// (pause-over-level.png, game-over-over-level.png; docs/screens/ holds the committed ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "data/AppLevels.h"
#include "data/GameStatistics.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "frame/GameApplication.h"
#include "frame/Screens.h"
#include "interface/GameInterface.h"
#include "interface/GameInterfacePause.h"
#include "interface/GameOverLayer.h"
#include "interface/GameOverNavigation.h"
#include "interface/GameOverScore.h"
#include "menus/BlinkButton.h"
#include "menus/CircularButton.h"
#include "screens/ScreenSetup.h"
#include "session/Game.h"
#include "world/Airport.h"
#include "world/GameGlobals.h"
#include "world/PathControl.h"

using engine::Vec2;

namespace {

constexpr int kLevel = 1;

class ScreensOverLevelTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        setUpScreens(engine::BackendKind::Software, false);
        GameGlobals::resetGlobals();
        PathControl::Path::clearPathList();
        ScreenSetup::install();
        Screens::table().levelInstructions = nullptr;
        // The design resolutions the application sets at launch.
        appScene->setDesignResolutionMobile(engine::Size(960.0f, 640.0f));
        appScene->setDesignResolutionTablet(engine::Size(2048.0f, 1536.0f));
        appScene->setDesignRatio(960.0f, 640.0f);
        AppLevels::getInstance()->readData();
        AppData::getInstance()->loadData();
        for (const char* sheet :
             {"sprites.plist", "game-interface/game-interface.plist", "safe-area.plist"})
            appScene->loadSprites(sheet);
        // A best of 4 already stored for the level: both the top panel and the result show it.
        AppLevels::getInstance()->setHighScoreForLevel(kLevel, 4, 0, 0);
        level = Game::createGame(kLevel, "");
        ASSERT_TRUE(level);
        appScene->addLayer(level.get());
        run(1.2f);  // the field has come out of black
        ASSERT_EQ(Game::gameStatus, GAME_PLAYING);
        ASSERT_TRUE(level->gameInterface);
    }
    void TearDown() override {
        if (level) level->removeFromParent();
        level = nullptr;
        PathControl::Path::clearPathList();
        ScreenSetup::install();
        step();
        tearDownScreens();
    }
    GameInterfacePause* pauseLayer() const {
        return dynamic_cast<GameInterfacePause*>(
            appScene->getLayerWithName(GameInterface::PAUSE_LAYER_NAME));
    }
    GameOverLayer* gameOverLayer() const {
        for (engine::Node* child : appScene->getChildren())
            if (auto* layer = dynamic_cast<GameOverLayer*>(child)) return layer;
        return nullptr;
    }
    static Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
    }
    /// Sum of the colour channels at design point p of the last frame.
    int brightness(Vec2 p) {
        const engine::Color4B c = at(p.x, p.y);
        return c.r + c.g + c.b;
    }
    /// Points of the field away from the panels, texts and buttons.
    std::vector<Vec2> fieldPoints() const {
        const orv::AppScene::Margin m = appScene->getMargin();
        return {Vec2(m.width * 0.3f, m.height * 0.93f), Vec2(m.width * 0.7f, m.height * 0.9f),
                Vec2(m.width * 0.15f, m.height * 0.15f), Vec2(m.width * 0.85f, m.height * 0.12f)};
    }

    /// The in-game pause button's glyph.
    std::string glyph() const { return level->gameInterface->getPauseGlyph()->getString(); }

    engine::RefPtr<Game> level;
};

TEST_F(ScreensOverLevelTest, PauseLayerDimsTheFieldAndItsButtonsDriveTheGame) {
    run(4.0f);  // the first arrivals are announced
    step();
    std::vector<int> before;
    for (Vec2 p : fieldPoints()) before.push_back(brightness(p));

    backKey();
    ASSERT_EQ(Game::gameStatus, GAME_PAUSED);
    GameInterfacePause* pause = pauseLayer();
    ASSERT_TRUE(pause);
    run(0.6f);
    step();
    capture("pause-over-level");
    // The field shows through the dimming at about 55 / 255 of its brightness.
    const std::vector<Vec2> points = fieldPoints();
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(brightness(points[i]), before[i] * 55 / 255, 12)
            << points[i].x << "," << points[i].y;
    }
    EXPECT_EQ(glyph(), GameInterface::PLAY_GLYPH);

    // Music off and on again from the layer; the game stays paused.
    for (int i = 0; i < 2; ++i) tap(centreOf(pause->getButton(GameInterfacePause::MUSIC_TAG)));
    EXPECT_TRUE(orv::AppSound::getInstance()->getMusicStatus());
    EXPECT_EQ(Game::gameStatus, GAME_PAUSED);

    // Play: the layer goes and the game runs again with the pause symbol back.
    tap(centreOf(pause->getButton(GameInterfacePause::PLAY_TAG)));
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    EXPECT_EQ(glyph(), GameInterface::PAUSE_GLYPH);
    run(0.5f);
    EXPECT_EQ(pauseLayer(), nullptr);

    // The back key on a shown pause layer: both go on the one press.
    backKey();
    run(0.6f);
    ASSERT_TRUE(pauseLayer());
    backKey();
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    EXPECT_EQ(glyph(), GameInterface::PAUSE_GLYPH);
    run(0.5f);
    EXPECT_EQ(pauseLayer(), nullptr);
}

TEST_F(ScreensOverLevelTest, GameOverShowsTheResultOverTheFrozenField) {
    run(4.0f);
    // Two aircraft meet over the field: the one life goes and the game ends.
    const orv::AppScene::Margin m = appScene->getMargin();
    for (float dx : {0.0f, 6.0f}) {
        GameObject::IncomingObjectData data;
        data.x = m.width * 0.3f + dx;
        data.y = m.height * 0.55f;
        data.planeId = "airliner-medium";
        data.runwayId = 1;
        ASSERT_TRUE(level->addPlane(data));
    }
    run(0.2f);
    ASSERT_EQ(Game::gameStatus, GAME_ENDED);
    run(3.1f);
    ASSERT_EQ(Game::gameStatus, GAME_OVER);
    GameOverLayer* over = gameOverLayer();
    ASSERT_TRUE(over);
    run(0.6f);
    step();
    capture("game-over-over-level");
    // No landing in this game: 0, and the level's stored best.
    EXPECT_EQ(over->getScoreNode()->getScore()->getString(), "LANDED: 0");
    EXPECT_EQ(over->getScoreNode()->getHighScore()->getString(), "BEST: 4");
    // The band clears the level's safe-area frame by 20 and spans the window.
    GameOverNavigation* band = over->getNavigation();
    const float inset = SafeArea::getInstance()->getSafeArea().height;
    EXPECT_NEAR(band->getBand()->convertToWorldSpace(Vec2(0.0f, 0.0f)).y, inset + 20.0f, 0.01f);
    const Vec2 bandTop =
        band->getBand()->convertToWorldSpace(Vec2(0.0f, GameOverNavigation::BAND_HEIGHT));
    // The result block stands clear above the band.
    const engine::Label* best = over->getScoreNode()->getHighScore();
    EXPECT_GT(best->convertToWorldSpace(Vec2(0.0f, 0.0f)).y, bandTop.y);

    // Touches on the dimmed field start no path; replay plays again and keeps the best.
    tap(Vec2(appScene->getMargin().width * 0.5f, appScene->getMargin().height * 0.6f));
    EXPECT_EQ(Game::gameStatus, GAME_OVER);
    tap(centreOf(band->getReplayButton()));
    EXPECT_EQ(Game::gameStatus, GAME_PLAYING);
    EXPECT_EQ(gameOverLayer(), nullptr);
    EXPECT_EQ(AppLevels::getInstance()->getHighScoreForLevel(kLevel)[0], 4);
    EXPECT_EQ(level->getStatistics()->getPlanesLanded(), 0);
}

TEST_F(ScreensOverLevelTest, GameOverMenuAndBackKeyLeaveTheLevelOnce) {
    level->statistics->planesLanded = 6;
    level->endGame();
    run(3.1f);
    GameOverLayer* over = gameOverLayer();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->getScoreNode()->getScore()->getString(), "LANDED: 6");
    run(0.6f);
    backKey();
    backKey();  // the layer has gone: nothing more happens
    EXPECT_EQ(gameOverLayer(), nullptr);
    EXPECT_EQ(AppLevels::getInstance()->getHighScoreForLevel(kLevel)[0], 6);
    run(1.2f);  // the field fades to black and the layer leaves
    EXPECT_EQ(appScene->getLayerWithName(Game::LAYER_NAME), nullptr);
}

}  // namespace

namespace {

// What a resize must leave alone: where everything of the game is and how far it has got.
struct GameState {
    int status = 0;
    double gameTime = 0.0;
    long landed = 0;
    size_t paths = 0;
    std::vector<Vec2> objects;  // aircraft, obstacles and airports, in design points
    std::vector<Vec2> warnings;

    static GameState of(Game& game) {
        GameState state;
        state.status = Game::gameStatus;
        state.gameTime = game.getGameTime();
        state.landed = game.getStatistics()->getPlanesLanded();
        state.paths = PathControl::Path::size();
        for (const auto& object : game.objects) state.objects.push_back(object->getPosition());
        for (const auto& obstacle : game.obstacles)
            state.objects.push_back(obstacle->getPosition());
        for (const Airport* airport : game.airports)
            state.objects.push_back(airport->getPosition());
        for (engine::Node* warning : game.warningsNode->getChildren())
            state.warnings.push_back(warning->getPosition());
        return state;
    }
    bool operator==(const GameState& o) const {
        return status == o.status && gameTime == o.gameTime && landed == o.landed &&
               paths == o.paths && objects == o.objects && warnings == o.warnings;
    }
};

}  // namespace

// The window changes shape while a level is played, paused or over: the game's state stays as
// it was, the whole field is shown in the new window with black bars where the shapes differ,
// the overlays are laid over the field again, and the game goes on from where it was.
TEST_F(ScreensOverLevelTest, AResizeKeepsTheGameAndLaysEveryLayerOverTheWholeField) {
    enum class When { Playing, Paused, Over };
    for (const When when : {When::Playing, When::Paused, When::Over}) {
        SCOPED_TRACE(when == When::Playing ? "playing" : when == When::Paused ? "paused" : "over");
        if (when != When::Playing) {
            // A fresh level for each case: the last one may have ended.
            level->removeFromParent();
            PathControl::Path::clearPathList();
            view_->setFrameSize(960.0f, 640.0f);
            SafeArea::getInstance()->resizeSafeArea(false, engine::Size());
            level = Game::createGame(kLevel, "");
            ASSERT_TRUE(level);
            appScene->addLayer(level.get());
            run(1.2f);
        }
        run(1.0f);  // traffic on its way
        const orv::AppScene::Margin field = appScene->getMargin();
        if (when == When::Paused) {
            level->pauseGame();
            run(0.6f);
            ASSERT_TRUE(pauseLayer());
        } else if (when == When::Over) {
            level->endGame();
            run(3.6f);
            ASSERT_TRUE(gameOverLayer());
        }
        const GameState before = GameState::of(*level);
        ASSERT_FALSE(before.objects.empty());

        GameApplication application;
        struct Window {
            float width, height;
        };
        for (const Window w : {Window{800, 600}, Window{1920, 1080}, Window{1136, 640}}) {
            SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height));
            view_->setFrameSize(w.width, w.height);
            application.applicationScreenSizeChanged(static_cast<int>(w.width),
                                                     static_cast<int>(w.height));
            director_->getEventDispatcher()->dispatchCustomEvent(
                orv::AppLayer::SCREEN_SIZE_CHANGED);
            EXPECT_TRUE(GameState::of(*level) == before);
            // The field, whole, as large as the window allows, centred.
            const orv::AppScene::Margin m = appScene->getMargin();
            EXPECT_FLOAT_EQ(m.width, field.width);
            EXPECT_FLOAT_EQ(m.height, field.height);
            const float scale = std::min(w.width / field.width, w.height / field.height);
            const engine::Rect viewport = view_->getViewportRect();
            EXPECT_NEAR(viewport.size.width, field.width * scale, 0.5f);
            EXPECT_NEAR(viewport.size.height, field.height * scale, 0.5f);
            EXPECT_NEAR(viewport.origin.x, 0.5f * (w.width - viewport.size.width), 0.5f);
            EXPECT_NEAR(viewport.origin.y, 0.5f * (w.height - viewport.size.height), 0.5f);
            // The overlay lies over the whole field again.
            if (GameInterfacePause* pause = pauseLayer()) {
                EXPECT_FLOAT_EQ(pause->getDimming()->getScaleX(), m.width / 100.0f);
                EXPECT_FLOAT_EQ(pause->getDimming()->getScaleY(), m.height / 100.0f);
            }
            step(0.0f);
            // Bars are black; the field's corner (inside any frame) shows its ground.
            const bool sideBars = viewport.origin.x >= 2.0f;
            const bool topBars = viewport.origin.y >= 2.0f;
            engine::Color4B bar;
            if (sideBars || topBars) {
                ASSERT_TRUE(view_->getRenderer()->readPixel(1, 1, &bar));
                EXPECT_EQ(bar.r + bar.g + bar.b, 0);
            }
            if (when == When::Playing) {
                EXPECT_GT(brightness(Vec2(m.width * 0.3f, m.height * 0.93f)), 60);
            }
        }
        // The game goes on from where it was (the paused one stays paused).
        const double time = level->getGameTime();
        run(0.5f);
        if (when == When::Playing) {
            EXPECT_GT(level->getGameTime(), time);
        } else {
            EXPECT_EQ(level->getGameTime(), time);
        }
    }
}

// Leaving a level after a resize: the menus lay themselves out on the new window's shape.
TEST_F(ScreensOverLevelTest, LeavingTheLevelAfterAResizeGivesTheMenusTheNewWindow) {
    GameApplication application;
    view_->setFrameSize(800.0f, 600.0f);
    application.applicationScreenSizeChanged(800, 600);
    director_->getEventDispatcher()->dispatchCustomEvent(orv::AppLayer::SCREEN_SIZE_CHANGED);
    level->leaveGame();
    run(1.5f);
    EXPECT_EQ(view_->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_FLOAT_EQ(appScene->getMargin().height, 640.0f);
    EXPECT_NEAR(appScene->getMargin().width, 640.0f * 800.0f / 600.0f, 0.01f);
    // No bars outside a level.
    EXPECT_EQ(view_->getViewportRect().size.width, 800.0f);
}

// A level started in an upright window (a phone held upright) is laid out on the landscape
// field it was drawn for, shown whole with black bars above and below; taps reach it through
// the bars' offset, the pause layer covers that field, and the menus that follow the game are
// upright again.
TEST_F(ScreensOverLevelTest, ALevelStartedUprightGetsALandscapeFieldBetweenBars) {
    level->removeFromParent();
    PathControl::Path::clearPathList();
    const float frameWidth = 640.0f, frameHeight = 960.0f;
    view_->setFrameSize(frameWidth, frameHeight);
    appScene->layOutForMenus();
    ASSERT_FLOAT_EQ(appScene->getMargin().width, 640.0f);  // the menus before the game
    level = Game::createGame(kLevel, "");
    ASSERT_TRUE(level);
    appScene->addLayer(level.get());
    run(1.2f);
    ASSERT_EQ(Game::gameStatus, GAME_PLAYING);

    // The field: the height a landscape window gives it, as wide as a 1136 x 640 window.
    const engine::Size inset = SafeArea::getInstance()->getSafeArea();
    const orv::AppScene::Margin m = appScene->getMargin();
    EXPECT_EQ(view_->getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(m.height, 640.0f + 2.0f * inset.height);
    EXPECT_NEAR(m.width, m.height * 1136.0f / 640.0f, 0.01f);
    const float limit = Game::PATH_LIMIT_INSET;
    EXPECT_FLOAT_EQ(level->pathLimits.minX, inset.width + limit);
    EXPECT_NEAR(level->pathLimits.maxX, m.width - inset.width - limit, 0.01f);
    EXPECT_NEAR(level->pathLimits.maxY, m.height - inset.height - limit, 0.01f);
    // Fitted to the window's width, centred between two equal bars.
    const float scale = frameWidth / m.width;
    const float bar = 0.5f * (frameHeight - m.height * scale);
    ASSERT_GT(bar, 100.0f);
    const engine::Rect viewport = view_->getViewportRect();
    EXPECT_NEAR(viewport.origin.x, 0.0f, 0.5f);
    EXPECT_NEAR(viewport.origin.y, bar, 0.5f);
    EXPECT_NEAR(viewport.size.width, frameWidth, 0.5f);
    step();
    capture("level-upright");
    for (const Vec2 pixel : {Vec2(2.0f, 2.0f), Vec2(frameWidth * 0.5f, bar - 3.0f),
                             Vec2(frameWidth - 3.0f, frameHeight - bar + 3.0f)}) {
        engine::Color4B c;
        ASSERT_TRUE(view_->getRenderer()->readPixel(static_cast<int>(pixel.x),
                                                    static_cast<int>(pixel.y), &c));
        EXPECT_EQ(c.r + c.g + c.b, 0) << pixel.x << "," << pixel.y;
    }
    EXPECT_GT(brightness(Vec2(m.width * 0.3f, m.height * 0.93f)), 60);

    // A tap on the pause button's pixel (found from the bars, not from the view) pauses.
    const Vec2 button = centreOf(level->gameInterface->getPauseButton());
    const Vec2 pixel(button.x * scale, frameHeight - (bar + button.y * scale));
    const Vec2 touched = view_->convertPixelToDesign(pixel.x, pixel.y);
    EXPECT_NEAR(touched.x, button.x, 0.5f);
    EXPECT_NEAR(touched.y, button.y, 0.5f);
    tap(touched);
    run(0.6f);
    ASSERT_EQ(Game::gameStatus, GAME_PAUSED);
    GameInterfacePause* pause = pauseLayer();
    ASSERT_TRUE(pause);
    EXPECT_FLOAT_EQ(pause->getDimming()->getScaleX(), m.width / 100.0f);
    EXPECT_FLOAT_EQ(pause->getDimming()->getScaleY(), m.height / 100.0f);
    step();
    capture("pause-upright");

    // Back to the menus: the upright design, no bars.
    level->leaveGame();
    run(1.5f);
    EXPECT_EQ(view_->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    EXPECT_FLOAT_EQ(appScene->getMargin().width, 640.0f);
    EXPECT_FLOAT_EQ(appScene->getMargin().height, 960.0f);
    EXPECT_FLOAT_EQ(view_->getViewportRect().size.height, frameHeight);
}
