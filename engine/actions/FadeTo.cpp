/*
 * Blends opacity between the value read at start and a fixed end value.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    end_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!target_) return;
    if (time == 1.0f) {
        target_->setOpacity(end_);
        return;
    }
    // Computed in float so a falling fade works: 200 to 100 at 0.25 gives 175.
    const float value =
        static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * time;
    // An easing curve can yield a time beyond 1. At 1.088 a fade from 0 to 255 reaches 277, which
    // would wrap in eight bits without the clamp.
    target_->setOpacity(
        static_cast<uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 255.0f))));
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(duration_, end_);
}

// Null, because the starting opacity is unknown until the action runs.
ActionInterval* FadeTo::reverse() const {
    return nullptr;
}

}  // namespace engine
