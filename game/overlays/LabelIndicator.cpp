/*
 * Fades a text out while scaling it between two sizes: setUp() builds the label and calls play(),
 * and update() derives both effects from the elapsed time until it calls stop().
 */
#include "overlays/LabelIndicator.h"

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
    // A repeated setUp() replaces the old text and would otherwise draw both.
    if (label) label->removeFromParent();
    label = engine::Label::createWithTTF(data.text, FONT_FILE, FONT_SIZE * fontScale,
                                         engine::Size::zero(), engine::TextHAlignment::Left,
                                         engine::TextVAlignment::Top);
    if (!label) label = engine::Label::create();
    label->setColor(data.color);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    addChild(label);
    play();
}

void LabelIndicator::update(float dt) {
    elapsed += dt;
    // A duration of zero or less is over at once.
    const float a = data.duration > 0.0f ? elapsed / data.duration : 2.0f;
    // Returning here keeps the opacity below from going negative. With duration 2, elapsed 0.5 and
    // scales 1 to 2, a is 0.25, giving opacity 191 and scale 1.25.
    if (a > 1.0f) {
        stop();
        return;
    }
    label->setOpacity(static_cast<uint8_t>(255.0f * (1.0f - a)));
    setScale(data.startScale + (data.endScale - data.startScale) * a);
}
