#include "world/LabelIndicator.h"

#include "engine/scene/Label.h"

LabelIndicator* LabelIndicator::createLabelIndicator(const LabelIndicatorData& data,
                                                     float fontScale) {
    LabelIndicator* indicator = engine::createAutoreleased<LabelIndicator>();
    if (indicator) indicator->setUp(data, fontScale);
    return indicator;
}

void LabelIndicator::setUp(const LabelIndicatorData& newData, float fontScale) {
    data = newData;
    elapsed = 0.0f;
    if (label) label->removeFromParent();
    // Font and black outline in one style: the text is laid out once (an indicator is made
    // every second an aircraft runs short of fuel).
    engine::LabelStyle style;
    style.fontFile = FONT_FILE;
    style.fontSize = FONT_SIZE * fontScale;
    style.hAlign = engine::TextHAlignment::Left;
    style.vAlign = engine::TextVAlignment::Top;
    style.outlineColor = engine::Color4B(0, 0, 0, 255);
    style.outlineWidth = 3;
    label = engine::Label::createWithStyle(data.text, style);
    if (!label) {
        label = engine::Label::create();
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    }
    label->setColor(data.color);
    addChild(label);
    play();
}

void LabelIndicator::update(float dt) {
    elapsed += dt;
    // A duration of zero or less is over at once.
    const float a = data.duration > 0.0f ? elapsed / data.duration : 2.0f;
    if (a > 1.0f) {
        stop();
        return;
    }
    label->setOpacity(static_cast<uint8_t>(255.0f * (1.0f - a)));
    setScale(data.startScale + (data.endScale - data.startScale) * a);
}
