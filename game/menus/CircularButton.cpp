/*
 * Builds an icon button whose state shows only through opacity and tint. Both overlays and the
 * labels of both states exist from the start, and the state and press methods merely change what
 * can be seen, so switching never moves or resizes anything. The overlays are children of the icon
 * and follow its scale and opacity, while the labels stand beside it on the layer used as the
 * normal image. The other methods use the icon and overlays without a null check, so they rely on
 * setup having succeeded.
 */
#include "menus/CircularButton.h"

#include <algorithm>

#include "data/AppData.h"
#include "engine/actions/FadeTo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "util/SafeFormat.h"

namespace {
constexpr const char* TITLE_FONT = "fonts/KomikaPlanes.ttf";
constexpr float TITLE_SIZE = 30.0f;
constexpr float SUBTITLE_SIZE = 16.0f;

// Null for an empty text or a failed label, so callers must test the result. The middle-left
// anchor makes a label's x its left edge, whatever the length of the text.
engine::Label* makeLabel(const std::string& text, float size) {
    if (text.empty()) return nullptr;
    engine::Label* label = engine::Label::createWithTTF(text, TITLE_FONT, size);
    if (!label) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    return label;
}

void setLabelOpacity(engine::Label* label, uint8_t opacity) {
    if (label) label->setOpacity(opacity);
}
}  // namespace

std::string CircularButton::iconFrame(const std::string& name) {
    return safeFormat(ICON_FRAME_FORMAT, {name});
}

CircularButton* CircularButton::createCircularButton(
    const std::string& iconName, const Callback& callback, const std::string& onTitle,
    const std::string& offTitle, const std::string& onSubtitle, const std::string& offSubtitle) {
    // The button joins the autorelease pool only after setup succeeds; a failed one is deleted
    // here and must not be released a second time by the pool.
    auto* button = new CircularButton();
    if (button->setup(iconName, callback, onTitle, offTitle, onSubtitle, offSubtitle)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool CircularButton::setup(const std::string& iconName, const Callback& callback,
                           const std::string& onTitle, const std::string& offTitle,
                           const std::string& onSubtitle, const std::string& offSubtitle) {
    // No images are given yet because the face's size depends on the icon and the labels; they are
    // set further down, once measured.
    if (!initWithImages(nullptr, nullptr, nullptr, callback)) return false;

    icon = engine::Sprite::create();
    offOverlay = engine::Sprite::create();
    pressOverlay = engine::Sprite::create();
    if (!icon || !offOverlay || !pressOverlay) return false;
    icon->setSpriteFrame(iconFrame(iconName));
    offOverlay->setSpriteFrame(iconFrame("off"));
    pressOverlay->setSpriteFrame(iconFrame("button-press"));
    icon->setCascadeOpacityEnabled(true);
    pressOverlay->setOpacity(0);
    onTitleLabel = makeLabel(onTitle, TITLE_SIZE);
    offTitleLabel = makeLabel(offTitle, TITLE_SIZE);
    onSubtitleLabel = makeLabel(onSubtitle, SUBTITLE_SIZE);
    offSubtitleLabel = makeLabel(offSubtitle, SUBTITLE_SIZE);

    // Overlays centred on the icon, in its unscaled space.
    const engine::Size unscaled = icon->getContentSize();
    const engine::Vec2 iconMiddle(unscaled.width * 0.5f, unscaled.height * 0.5f);
    offOverlay->setPosition(iconMiddle);
    pressOverlay->setPosition(iconMiddle);
    icon->addChild(offOverlay);
    icon->addChild(pressOverlay);
    icon->setScale(AppData::getInstance()->assetScale);

    // Unlike the content size, the bounding box includes the scale just set: an icon 100 wide at
    // an assetScale of 0.5 gives w = 50. The face is laid out in these scaled sizes.
    const engine::Size scaled = icon->getBoundingBox().size;
    const float w = scaled.width;
    const float h = scaled.height;
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    icon->setPosition(engine::Vec2(w * 0.5f + ICON_MARGIN, h * 0.5f + ICON_MARGIN));

    // With h = 60 the base is 48: a title with a subtitle stands at y 48 and its subtitle at 23,
    // while a title alone drops to 38. The on and off pairs share the same spots because only one
    // pair shows at a time.
    const float base = h * 0.5f + 18.0f;
    auto placeTitle = [&](engine::Label* title, engine::Label* subtitle) {
        if (title) title->setPosition(engine::Vec2(LABEL_X, subtitle ? base : base - 10.0f));
        if (subtitle) subtitle->setPosition(engine::Vec2(LABEL_X, base - 25.0f));
    };
    placeTitle(onTitleLabel, onSubtitleLabel);
    placeTitle(offTitleLabel, offSubtitleLabel);

    // The widest of all four labels counts, hidden ones too, so the touch area fits either state.
    float textWidth = 0.0f;
    for (engine::Label* label : {onTitleLabel, offTitleLabel, onSubtitleLabel, offSubtitleLabel}) {
        if (label) textWidth = std::max(textWidth, label->getContentSize().width);
    }
    // The labels start at LABEL_X, not at the icon's edge, and this makes up for it. With w = 60
    // and a text 100 wide the face is 60 + 130 + 30 = 220, and the text ends at 90 + 100 = 190.
    if (onTitleLabel || offTitleLabel) textWidth += 30.0f;

    engine::Layer* face = engine::Layer::create();
    engine::Sprite* pressedFace = engine::Sprite::create();
    if (!face || !pressedFace) return false;
    face->setContentSize(engine::Size(w + textWidth + 2.0f * ICON_MARGIN, h + 2.0f * ICON_MARGIN));
    face->addChild(icon);
    for (engine::Label* label : {onTitleLabel, offTitleLabel, onSubtitleLabel, offSubtitleLabel}) {
        if (label) face->addChild(label);
    }
    setNormalImage(face);
    setSelectedImage(pressedFace);

    const engine::Size size = face->getContentSize();
    // The anchor is the icon's middle, not the face's, so buttons placed at the same x line up by
    // their icons however long their texts are. With w = 60 and a face 220 wide it is 45 / 220,
    // about 0.2.
    setAnchorPoint(engine::Vec2((w * 0.5f + ICON_MARGIN) / size.width, 0.5f));
    setOn();
    setCascadeOpacityEnabled(true);
    face->setCascadeOpacityEnabled(true);
    icon->setCascadeOpacityEnabled(true);
    return true;
}

void CircularButton::set(bool on) {
    if (on) {
        setOn();
    } else {
        setOff();
    }
}

void CircularButton::setOn() {
    status = true;
    icon->setOpacity(255);
    icon->setColor(engine::Color3B::white());
    offOverlay->setOpacity(0);
    setLabelOpacity(onTitleLabel, 255);
    setLabelOpacity(onSubtitleLabel, 255);
    setLabelOpacity(offTitleLabel, 0);
    setLabelOpacity(offSubtitleLabel, 0);
}

// The icon itself stays opaque: its opacity cascades to the overlays, so dimming it would dim the
// off and press overlays as well.
void CircularButton::setOff() {
    status = false;
    icon->setOpacity(255);
    icon->setColor(OFF_COLOR);
    offOverlay->setOpacity(255);
    offOverlay->setColor(OFF_COLOR);
    setLabelOpacity(onTitleLabel, 0);
    setLabelOpacity(onSubtitleLabel, 0);
    setLabelOpacity(offTitleLabel, 255);
    setLabelOpacity(offSubtitleLabel, 255);
}

// Only the frame changes. The overlay positions and the face's size stay as setup computed them
// from the first icon, so a new frame should have the same size.
void CircularButton::updateIcon(const std::string& name) {
    icon->setSpriteFrame(iconFrame(name));
}

void CircularButton::selected() {
    // The base item's flag only: swapping to the (empty) selected image would hide the button.
    MenuItem::selected();
    // A fade still running from the last press or release would fight the new one over the
    // opacity. FadeTo starts from the current opacity, so a quick tap turns round without a jump.
    pressOverlay->stopAllActions();
    pressOverlay->runAction(engine::FadeTo::create(PRESS_FADE_TIME, 255));
}

void CircularButton::unselected() {
    MenuItem::unselected();
    pressOverlay->stopAllActions();
    pressOverlay->runAction(engine::FadeTo::create(PRESS_FADE_TIME, 0));
}
