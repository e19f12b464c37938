/*
 * A menu item whose glow follows the press state over time. selected() and unselected() only set
 * the target opacity; update() moves the float level towards it each frame and writes the rounded
 * value to the sprite.
 */
#include "menus/BlinkButton.h"

#include <cmath>

#include "engine/scene/Sprite.h"

BlinkButton* BlinkButton::createBlinkButton(engine::Node* node, const Callback& callback, int tag) {
    if (!node) return nullptr;
    auto* button = new BlinkButton();
    if (button->setup(node, callback, tag)) {
        button->autorelease();
        return button;
    }
    // The failed button was not autoreleased, so it is still owned here.
    delete button;
    return nullptr;
}

bool BlinkButton::setup(engine::Node* node, const Callback& callback, int tag) {
    if (!initWithImages(node, nullptr, nullptr, callback)) return false;
    glow = engine::Sprite::create();
    if (!glow) return false;
    glow->setSpriteFrame(GLOW_FRAME);
    const engine::Size size = node->getContentSize();
    glow->setPosition(node->getPosition() + engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    glow->setOpacity(0);
    addChild(glow, node->getLocalZOrder() + 1);
    setTag(tag);
    scheduleUpdate();
    return true;
}

void BlinkButton::effectOffset(float dx, float dy) {
    glow->setPosition(glow->getPosition() + engine::Vec2(dx, dy));
}

void BlinkButton::effectScale(float sx, float sy) {
    glow->setScale(sx, sy);
}

void BlinkButton::selected() {
    targetOpacity = 255.0f;
    MenuItemSprite::selected();
}

void BlinkButton::unselected() {
    targetOpacity = 0.0f;
    MenuItemSprite::unselected();
}

void BlinkButton::update(float dt) {
    float step = (targetOpacity - glowLevel) * dt;
    // With dt 1/60, a glow at 0 rises by 255 / 60 x 30 = 127.5, while one at 255 falls by 8.5.
    step *= step > 0.0f ? RISE_RATE : FALL_RATE;
    // A long frame can step past the target: dt 0.05 from 0 gives 382.5, held at 255.
    glowLevel = engine::clampf(glowLevel + step, 0.0f, 255.0f);
    glow->setOpacity(static_cast<uint8_t>(std::lround(glowLevel)));
}
