/*
 * Turns a text, a style and a callback into a text button ready for a menu. Both button builders
 * first make a face node, then hand it to SimpleTextButton with the callback and the tag, by which
 * a callback shared between buttons can tell them apart. If the label cannot be made, an empty
 * node takes its place, so the control survives without its text.
 */
#include "menus/InterfaceUtils.h"

#include "engine/scene/Label.h"
#include "menus/SimpleTextButton.h"

SimpleTextButton* InterfaceUtils::getButton(const std::string& text, float fontSize,
                                            const engine::MenuItem::Callback& callback, int tag,
                                            const std::string& fontFile,
                                            const engine::Color4B& textColor, float margin) {
    engine::LabelStyle style;
    style.fontFile = fontFile;
    style.fontSize = fontSize;
    style.textColor = textColor;
    style.outlineColor = engine::Color4B(0, 0, 0, 124);
    style.outlineWidth = 2;
    style.shadowEnabled = true;
    style.shadowColor = engine::Color4B(0, 0, 0, 255);
    style.shadowOffset = engine::Vec2(1.0f, -1.0f);
    style.shadowBlur = 0;
    engine::Label* label = engine::Label::createWithStyle(text, style);

    engine::Node* box = engine::Node::create();
    if (!box) return nullptr;
    // A text of 120 x 36 with a margin of 10 gives a box of 140 x 56; without a label the size is
    // zero and the box is 20 x 20.
    const engine::Size textSize = label ? label->getContentSize() : engine::Size();
    box->setContentSize(
        engine::Size(textSize.width + 2.0f * margin, textSize.height + 2.0f * margin));
    // The box draws nothing itself, so a tint or fade applied to it shows only if it cascades to
    // the label.
    box->setCascadeOpacityEnabled(true);
    box->setCascadeColorEnabled(true);
    if (label) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(
            engine::Vec2(box->getContentSize().width * 0.5f, box->getContentSize().height * 0.5f));
        box->addChild(label);
    }
    return SimpleTextButton::createSimpleTextButton(box, callback, tag);
}

engine::LabelStyle InterfaceUtils::getTitleStyle() {
    // The text colour is not set here: titles take the default of LabelStyle, so changing that
    // default would recolour them.
    engine::LabelStyle style;
    style.fontFile = "fonts/LilitaOne.ttf";
    style.fontSize = 50.0f;
    style.outlineColor = engine::Color4B(0, 0, 0, 255);
    style.outlineWidth = 2;
    style.shadowEnabled = true;
    style.shadowColor = engine::Color4B(0, 0, 0, 255);
    style.shadowOffset = engine::Vec2(0.0f, -2.0f);
    style.shadowBlur = 0;
    return style;
}

engine::LabelStyle InterfaceUtils::getCardTextStyle(float size) {
    engine::LabelStyle style;
    style.fontFile = "fonts/LilitaOne.ttf";
    style.fontSize = size;
    style.textColor = engine::Color4B(255, 255, 255, 255);
    style.outlineColor = engine::Color4B(0, 0, 0, 124);
    style.outlineWidth = 1;
    style.shadowEnabled = true;
    style.shadowColor = engine::Color4B(0, 0, 0, 255);
    style.shadowOffset = engine::Vec2(2.0f, -1.0f);
    style.shadowBlur = 0;
    style.hAlign = engine::TextHAlignment::Center;
    return style;
}

SimpleTextButton* InterfaceUtils::getBackTitle(const std::string& text,
                                               const engine::MenuItem::Callback& callback,
                                               int tag) {
    engine::Node* face = engine::Label::createWithStyle("< " + text, getTitleStyle());
    if (!face) face = engine::Node::create();
    SimpleTextButton* button = SimpleTextButton::createSimpleTextButton(face, callback, tag);
    // Anchored at its left edge, the title keeps its place at the page's margin and grows to the
    // right, however long the translated text is.
    if (button) button->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    return button;
}
