/*
 * Fades a node's colour from the value read at the start to a stored end colour. startWithTarget
 * has to run before update, because it captures the colour from which update blends each channel.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float time) {
    // Halfway from 10 to 21 is 15.5, which lround takes to 16. The clamp keeps a fraction outside
    // 0 to 1 from leaving the byte range before the cast.
    const float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * time;
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 255.0f)));
}
}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration, color);
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    end_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float time) {
    if (!target_) return;
    if (time == 1.0f) {
        target_->setColor(end_);
        return;
    }
    target_->setColor(Color3B(mix(start_.r, end_.r, time), mix(start_.g, end_.g, time),
                              mix(start_.b, end_.b, time)));
}

TintTo* TintTo::clone() const {
    // The start colour is not passed on; the copy reads its own when it is started.
    return TintTo::create(duration_, end_);
}

ActionInterval* TintTo::reverse() const {
    return nullptr;
}

}  // namespace engine
