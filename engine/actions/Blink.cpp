/*
 * Flips a node's visibility as progress runs from 0 to 1. startWithTarget saves the visibility the
 * node has then, update derives the flag from progress alone, and both the last update and stop
 * write the saved flag back.
 */
#include "engine/actions/Blink.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    auto* action = new Blink();
    action->initWithDuration(duration, blinks);
    action->autorelease();
    return action;
}

bool Blink::initWithDuration(float duration, int blinks) {
    ActionInterval::initWithDuration(duration);
    // At least one blink, because update divides by this count.
    blinks_ = std::max(blinks, 1);
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float time) {
    if (!target_) return;
    if (time == 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is one slice of the time: hidden in its first half, shown in its second.
    const float slice = 1.0f / static_cast<float>(blinks_);
    // With 2 blinks a slice is 0.5: time 0.6 gives 0.1, hidden; time 0.8 gives 0.3, shown.
    const float within = std::fmod(time, slice);
    target_->setVisible(within > slice * 0.5f);
}

void Blink::stop() {
    // An interrupted blink may be in its hidden half, so the saved flag goes back here too.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return Blink::create(duration_, blinks_);
}

ActionInterval* Blink::reverse() const {
    return Blink::create(duration_, blinks_);
}

}  // namespace engine
