/*
 * Puts the pause button, the speed button and two score panels over a running level and passes the
 * game's counters on to them. createGameInterface() runs start(), which builds every child; the
 * update, reset and display methods use those children without a null test, so they rely on
 * start() having run. Button presses go the other way: they look up the current game in AppData
 * and check GameGlobals::gameStatus before acting on it.
 */
#include "interface/GameInterface.h"

#include "data/AppData.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Menu.h"
#include "frame/AppLayer.h"
#include "frame/RunningGame.h"
#include "menus/BlinkButton.h"
#include "overlays/GameScore.h"
#include "overlays/GameSpeedControl.h"
#include "services/AppInformation.h"
#include "world/GameGlobals.h"

namespace {
constexpr const char* GLYPH_FONT = "fonts/KomikaPlanes.ttf";
constexpr float FACE_SIZE = 100.0f;
}  // namespace

GameInterface* GameInterface::createGameInterface(int levelId) {
    auto* node = new GameInterface();
    // Until autorelease() below, this function is the sole owner, so a failed init() can delete
    // the node directly.
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // Must be set before start(), which hands the level to both score panels.
    node->levelId = levelId;
    node->start();
    node->autorelease();
    return node;
}

void GameInterface::start() {
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    const float round = AppInformation::isDeviceScreenRound() ? ROUND_SCREEN_OFFSET : 0.0f;
    const engine::Vec2 r(round, round);

    engine::LayerColor* face =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), FACE_SIZE, FACE_SIZE);
    pauseGlyph = engine::Label::createWithTTF(PAUSE_GLYPH, GLYPH_FONT, 50.0f);
    // An empty label stands in when the font cannot be loaded, since the lines below and
    // displayGameIcons() use the glyph without a test.
    if (!pauseGlyph) pauseGlyph = engine::Label::create();
    pauseGlyph->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    pauseGlyph->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pauseGlyph->setPosition(engine::Vec2(50.0f, 25.0f));
    face->addChild(pauseGlyph);

    // Touches away from the buttons go on to the playfield.
    menu = engine::Menu::create();
    menu->setSwallowTouches(false);

    pauseButton = BlinkButton::createBlinkButton(
        face, [this](engine::Ref* sender) { togglePlayPause(sender); }, PAUSE_BUTTON_TAG);
    // Positions count from the middle of the screen. For an 800 by 600 view the pause button sits
    // at (350, -230); a round screen moves it 20 inwards on both axes, to (330, -210).
    pauseButton->effectOffset(-5.0f, -10.0f);
    pauseButton->setPosition(engine::Vec2((v.width - FACE_SIZE) * 0.5f - r.x,
                                          (FACE_SIZE - v.height) * 0.5f + r.y + 20.0f));

    speedControl = GameSpeedControl::createGameSpeedControl();
    // The speed control is itself the face of its button, so it joins the tree through the button
    // and is not added separately.
    speedButton = BlinkButton::createBlinkButton(
        speedControl, [this](engine::Ref* sender) { toggleSpeedControl(sender); },
        SPEED_BUTTON_TAG);
    speedButton->setPosition(
        engine::Vec2(r.x + 75.0f - 0.5f * v.width, 55.0f - 0.5f * v.height + r.y));
    speedButton->effectOffset(-20.0f, 0.0f);
    speedButton->effectScale(1.25f, 1.0f);

    menu->addChild(pauseButton);
    menu->addChild(speedButton);
    addChild(menu);

    topScorePanel = GameScore::createGameScore(GameScore::TOP_SCORE, levelId);
    landedPlanesPanel = GameScore::createGameScore(GameScore::LANDED_PLANES, levelId);
    addChild(topScorePanel);
    addChild(landedPlanesPanel);
}

void GameInterface::updatePlanesLanded(long n) {
    landedPlanesPanel->setLandedPlanes(n);
}

void GameInterface::updateExtraCounter(long a, long b) {
    landedPlanesPanel->setExtras(a, b);
}

void GameInterface::updateLives(int n) {
    landedPlanesPanel->setLives(n);
}

void GameInterface::warningTrigger() {
    speedControl->warningTrigger();
}

void GameInterface::reset() {
    speedControl->reset(false);
    landedPlanesPanel->reset();
    topScorePanel->reset();
    // Set after the panel's own reset, so that the stored number of lives is what remains.
    landedPlanesPanel->setLives(AppData::getInstance()->getLives());
}

void GameInterface::displayGameIcons(bool shown) {
    landedPlanesPanel->setVisibility(shown);
    topScorePanel->setVisibility(shown);
    speedControl->displayIcons(shown);
    pauseGlyph->setOpacity(shown ? 255 : 50);
    pauseGlyph->setString(shown ? PAUSE_GLYPH : PLAY_GLYPH);
}

void GameInterface::gameOver() {
    speedControl->hideBigIndicators();
    // The game's result is written by now: the best panel shows the best that includes it,
    // as the game-over screen does.
    topScorePanel->reset();
}

void GameInterface::togglePlayPause(engine::Ref*) {
    RunningGame* game = AppData::getInstance()->currentGame;
    if (!game) return;
    // The two statuses exclude each other, so one press either pauses or resumes. In any other
    // status it does nothing.
    if (GameGlobals::gameStatus == GAME_PLAYING) {
        game->pauseGame();
    } else if (GameGlobals::gameStatus == GAME_PAUSED) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            if (auto* pause =
                    dynamic_cast<orv::AppLayer*>(scene->getChildByName(PAUSE_LAYER_NAME))) {
                // Input goes off before the removal so that the layer's buttons cannot act as
                // well. The game resumes even when no pause layer is found.
                pause->deactivateEvents();
                pause->removeAppLayer();
            }
        }
        game->resumeGame();
    }
}

void GameInterface::toggleSpeedControl(engine::Ref*) {
    const RunningGame* game = AppData::getInstance()->currentGame;
    if (!game || GameGlobals::gameStatus != GAME_PLAYING) return;
    // The click is stamped with the game's own time.
    speedControl->click(static_cast<float>(game->getGameTime()));
}
