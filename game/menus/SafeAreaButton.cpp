/*
 * A menu button with a replaceable picture, a glow that fades after each press and a text beside
 * it. setup makes picture and glow and schedules update; selected fills glowLevel, and update
 * drains it frame by frame. The text is placed from the button's size at the time of the call, so
 * set the picture first and the text after it.
 */
#include "menus/SafeAreaButton.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/InterfaceUtils.h"

SafeAreaButton* SafeAreaButton::createSafeAreaButton(const std::string& frameName,
                                                     const Callback& callback, int tag) {
    auto* button = new SafeAreaButton();
    if (button->setup(frameName, callback, tag)) {
        button->autorelease();
        return button;
    }
    // Until setup succeeds the button is not in the autorelease pool, so a failed one has to be
    // deleted by hand.
    delete button;
    return nullptr;
}

engine::Sprite* SafeAreaButton::makeImage(const std::string& frameName) {
    engine::Sprite* image = engine::Sprite::create();
    if (image) image->setSpriteFrame(frameName);
    return image;
}

bool SafeAreaButton::setup(const std::string& frameName, const Callback& callback, int tag) {
    engine::Sprite* image = makeImage(frameName);
    if (!image || !initWithImages(image, nullptr, nullptr, callback)) return false;
    glow = engine::Sprite::create();
    if (!glow) return false;
    glow->setSpriteFrame(GLOW_FRAME);
    glow->setOpacity(0);
    glow->setScaleX(GLOW_SCALE_X);
    addChild(glow, image->getLocalZOrder() + 1);
    setTag(tag);
    scheduleUpdate();
    return true;
}

void SafeAreaButton::updateIcon(const std::string& frameName) {
    engine::Sprite* image = makeImage(frameName);
    if (!image) return;
    setNormalImage(image);
    // The new picture brings its own z-order, so the glow is sorted again to stay above it.
    reorderChild(glow, image->getLocalZOrder() + 1);
}

void SafeAreaButton::setValueText(const std::string& text) {
    // Made on first use. If that fails the pointer stays null and the next call tries again.
    if (!valueLabel) {
        engine::LabelStyle style = InterfaceUtils::getTitleStyle();
        style.fontSize = VALUE_FONT_SIZE;
        valueLabel = engine::Label::createWithStyle(text, style);
        if (!valueLabel) return;
        valueLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        addChild(valueLabel);
    }
    valueLabel->setString(text);
    const engine::Size size = getContentSize();
    valueLabel->setPosition(size.width + VALUE_GAP, size.height * 0.5f);
}

void SafeAreaButton::selected() {
    // No image swap: the button keeps its picture and only flashes.
    MenuItem::selected();
    // Centred on every press, as the size may have changed since the last one.
    const engine::Size size = getContentSize();
    glow->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    glowLevel = 255.0f;
    glow->setOpacity(255);
}

void SafeAreaButton::update(float dt) {
    if (glowLevel <= 0.0f) return;
    // A full glow lasts 255 / 500 = 0.51 seconds; a frame of 1/60 second takes off about 8.3. The
    // clamp at 0 keeps the cast to an unsigned byte in range, and that last frame also writes
    // opacity 0, so update can return early from then on.
    glowLevel = std::fmax(0.0f, glowLevel - FADE_PER_SECOND * dt);
    glow->setOpacity(static_cast<uint8_t>(std::lround(glowLevel)));
}
