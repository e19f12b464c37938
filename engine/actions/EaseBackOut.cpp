/*
 * Bends the progress of a wrapped interval action with a cubic that climbs above 1 and settles
 * back on it.
 */
#include "engine/actions/EaseBackOut.h"

#include <cmath>

#include "engine/actions/EaseBackIn.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new EaseBackOut();
    // On failure the object has not been autoreleased yet, so it is deleted directly.
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

float EaseBackOut::ease(float t) const {
    if (t == 0.0f || t == 1.0f) return t;
    constexpr float s = 1.70158f;
    const float u = t - 1.0f;
    // At t = 0.5, u is -0.5 and the result about 1.088.
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

EaseBackOut* EaseBackOut::clone() const {
    return EaseBackOut::create(inner_->clone());
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? static_cast<ActionEase*>(EaseBackIn::create(back)) : nullptr;
}

}  // namespace engine
