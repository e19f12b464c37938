/*
 * Runs a button that switches the game between speed 1 and 2 and flashes a large symbol for the
 * new speed. The factory calls start(), which builds the labels and both big symbols before the
 * button is handed out. click() and reset() first write the speed state and the shared factors in
 * GameGlobals and then call updateIcon(), which only displays what they left there. onEnter()
 * places the big symbols again, because their position depends on where the button stands.
 */
#include "overlays/GameSpeedControl.h"

#include <algorithm>

#include "data/AppData.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "world/GameGlobals.h"

namespace {
constexpr const char* SYMBOL_FONT = "fonts/KomikaPlanes.ttf";

engine::Label* makeLabel(const char* text, float size, engine::Vec2 position) {
    engine::Label* label = engine::Label::createWithTTF(text, SYMBOL_FONT, size);
    if (!label) label = engine::Label::create();  // no font: nothing drawn, the control still works
    label->setPosition(position);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    return label;
}

engine::Sprite* makeIndicator(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setSpriteFrame(frame);  // a missing frame leaves an empty symbol
    sprite->setVisible(false);
    return sprite;
}
}  // namespace

GameSpeedControl* GameSpeedControl::createGameSpeedControl() {
    // Until autorelease() this function owns the object, so a failed init() has to delete it by
    // hand.
    auto* control = new GameSpeedControl();
    if (!control->init()) {
        delete control;
        return nullptr;
    }
    control->start();
    control->autorelease();
    return control;
}

void GameSpeedControl::start() {
    speedState = 0;
    iconLabel = makeLabel("¬", 50.0f, engine::Vec2(20.0f, 40.0f));
    // "×2" stands beside the glyph, never over it.
    const float besideIcon = 20.0f + iconLabel->getContentSize().width + FAST_LABEL_GAP;
    // The glyph's left edge is at 20, so a glyph 30 wide puts the label at 20 + 30 + 4 = 54. A
    // very narrow or empty glyph falls back to 35.
    fastLabel = makeLabel("×2", 25.0f, engine::Vec2(std::max(35.0f, besideIcon), 40.0f));
    fastLabel->setColor(engine::Color3B(226, 226, 226));
    addChild(iconLabel);
    addChild(fastLabel);
    // Must pass false: the big symbols are still null here, and false returns before they are
    // touched.
    updateIcon(false);
    setContentSize(engine::Size(150.0f, 100.0f));
    setPosition(engine::Vec2(0.0f, 0.0f));
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // An empty parent sprite, so that one position and one scale serve both symbols.
    bigIndicators = engine::Sprite::create();
    bigIndicators->setPosition(origin + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    bigIndicators->setScale(AppData::getInstance()->assetScale);
    fastForwardIndicator = makeIndicator(FAST_FORWARD_FRAME);
    playIndicator = makeIndicator(PLAY_FRAME);
    bigIndicators->addChild(fastForwardIndicator);
    bigIndicators->addChild(playIndicator);
    addChild(bigIndicators);
}

void GameSpeedControl::onEnter() {
    Sprite::onEnter();
    if (!bigIndicators) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre =
        director->getVisibleOrigin() + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
    // A child's position is relative to its parent, so the screen centre is converted: with an
    // unscaled button at (100, 50) the child goes to the centre minus (100, 50).
    bigIndicators->setPosition(convertToNodeSpace(centre));
}

void GameSpeedControl::click(float) {
    // 1.0 and 2.0 are exact in floating point, so comparing with == works. A factor other than 1
    // goes back to normal speed.
    if (GameGlobals::GAME_SPEED_FAKTOR == 1.0) {
        speedState = 1;
        GameGlobals::GAME_SPEED_FAKTOR = 2.0;
    } else {
        GameGlobals::GAME_SPEED_FAKTOR = 1.0;
        speedState = 0;
    }
    // Computed after the game factor has its new value: a level factor of 1.5 at game speed 2
    // gives 3.
    GameGlobals::PLANES_SPEED_FAKTOR =
        GameGlobals::GAME_SPEED_FAKTOR * GameGlobals::LEVEL_SPEED_FAKTOR;
    updateIcon(true);
}

void GameSpeedControl::reset(bool animate) {
    speedState = 0;
    GameGlobals::GAME_SPEED_FAKTOR = 1.0;
    GameGlobals::PLANES_SPEED_FAKTOR = GameGlobals::LEVEL_SPEED_FAKTOR;
    updateIcon(animate);
}

// The opacity is set anew each time, since an earlier fade may have left it at 0 or stopped
// halfway.
void GameSpeedControl::flash(engine::Sprite* indicator) {
    indicator->setVisible(true);
    indicator->setOpacity(static_cast<uint8_t>(flashOpacity));
    engine::Action* fade = engine::FadeTo::create(fadeTime, 0);
    fade->setTag(FLASH_ACTION_TAG);
    indicator->runAction(fade);
}

void GameSpeedControl::updateIcon(bool animate) {
    // The label follows speedState while the big symbol follows the global factor, so callers set
    // both before calling.
    fastLabel->setVisible(speedState == 1);
    if (!animate || !bigIndicators) return;
    // Without stopping both fades, a quick second tap would leave an old fade pulling down the
    // opacity of the new flash.
    fastForwardIndicator->stopAllActions();
    playIndicator->stopAllActions();
    if (GameGlobals::GAME_SPEED_FAKTOR != 2.0) {
        fastForwardIndicator->setVisible(false);
        flash(playIndicator);
    } else {
        playIndicator->setVisible(false);
        flash(fastForwardIndicator);
    }
}

void GameSpeedControl::displayIcons(bool visible) {
    const uint8_t opacity = visible ? 255 : 50;
    iconLabel->setOpacity(opacity);
    fastLabel->setOpacity(opacity);
}

void GameSpeedControl::hideBigIndicators() {
    if (!bigIndicators) return;
    fastForwardIndicator->stopAllActions();
    playIndicator->stopAllActions();
    fastForwardIndicator->setVisible(false);
    playIndicator->setVisible(false);
}
