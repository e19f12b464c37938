/*
 * Builds a menu item from an empty face sprite that carries an icon and, when text is given, a
 * label, and tints that face while the item is held. The factories pass everything to setup(),
 * which makes the item first, fills the face, measures the icon and then fixes the item's size.
 * The press and release handlers act on the face alone, and the tint reaches the icon and label
 * through it.
 */
#include "menus/SimpleButton.h"

#include <algorithm>

#include "engine/actions/TintTo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* LABEL_FONT = "fonts/LilitaOne.ttf";
}

SimpleButton* SimpleButton::createSimpleButton(const std::string& iconFrame,
                                               const Callback& callback, int tag,
                                               engine::Size padding, const std::string& label,
                                               float fontSize, float iconOffset) {
    // The button joins the autorelease pool only after setup() succeeds; a failed one was never
    // pooled, so it is deleted directly.
    auto* button = new SimpleButton();
    if (button->setup(iconFrame, callback, tag, padding, label, fontSize, iconOffset)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

SimpleButton* SimpleButton::createSimpleButton(const std::string& iconFrame,
                                               const Callback& callback, int tag,
                                               const std::string& label, float fontSize,
                                               float iconOffset) {
    return createSimpleButton(iconFrame, callback, tag, DEFAULT_PADDING, label, fontSize,
                              iconOffset);
}

bool SimpleButton::setup(const std::string& iconFrame, const Callback& callback, int tag,
                         engine::Size pad, const std::string& labelText, float fontSize,
                         float offset) {
    // The item starts without images because the face does not exist yet; setNormalImage()
    // supplies it below.
    if (!initWithImages(nullptr, nullptr, nullptr, callback)) return false;
    setTag(tag);
    padding = pad;
    iconOffset = offset;

    face = engine::Sprite::create();
    icon = engine::Sprite::create();
    if (!face || !icon) return false;
    icon->setSpriteFrame(iconFrame);  // a missing frame keeps the icon empty
    // Without the cascade the press tint would stop at the face, which has no picture of its own.
    face->setCascadeColorEnabled(true);
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    icon->setPosition(engine::Vec2(0.0f, iconOffset));
    face->addChild(icon);
    setNormalImage(face);  // places the face at the origin; laid out again below

    // Measured after the frame is set. A 100 x 90 icon with padding 80 x 10 gives an item of 180 x
    // 100 and puts the face at x 90.
    const engine::Size iconSize = icon->getContentSize();
    engine::Size itemSize(iconSize.width + padding.width, iconSize.height + padding.height);
    face->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    face->setPosition(engine::Vec2(itemSize.width * 0.5f, 0.0f));

    if (!labelText.empty()) {
        engine::LabelStyle style;
        style.fontFile = LABEL_FONT;
        style.fontSize = fontSize;
        style.outlineColor = engine::Color4B(0, 0, 0, 255);
        style.outlineWidth = 1;
        style.shadowEnabled = true;
        style.shadowColor = engine::Color4B(0, 0, 0, 124);
        style.shadowOffset = engine::Vec2(0.0f, -5.0f);
        style.shadowBlur = 2;
        label = engine::Label::createWithStyle(labelText, style);
        if (label) {
            label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            label->setPosition(engine::Vec2(0.0f, 0.0f));
            face->addChild(label);
            // The label stands under the icon with a gap, never over it.
            const engine::Size text = label->getContentSize();
            // With iconOffset 10 and a text 24 high, lift is max(10, 24 + 6) = 30, so the item
            // grows by 20 in height. When the text and gap fit below iconOffset, both offset and
            // height stay as they were.
            const float lift = std::max(iconOffset, text.height + LABEL_GAP);
            icon->setPosition(engine::Vec2(0.0f, lift));
            const float width = std::max(iconSize.width, text.width);
            face->setPosition(engine::Vec2((width + padding.width) * 0.5f, 0.0f));
            // The item holds its label too, so buttons side by side never overlap.
            itemSize.height += lift - iconOffset;
        }
    }
    setContentSize(itemSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    return true;
}

void SimpleButton::selected() {
    face->stopAllActions();
    face->runAction(engine::TintTo::create(PRESS_TINT_TIME, PRESSED_COLOR));
    MenuItemSprite::selected();
}

void SimpleButton::unselected() {
    // A short tap can release before the press tint has ended; stopping it keeps two tints from
    // working on the same colour at once.
    face->stopAllActions();
    face->runAction(engine::TintTo::create(RELEASE_TINT_TIME, engine::Color3B::white()));
    MenuItemSprite::unselected();
}
