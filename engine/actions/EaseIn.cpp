/*
 * Bends the progress of a wrapped interval action with a power curve.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->rate_ = rate;
    ease->autorelease();
    return ease;
}

float EaseIn::ease(float t) const {
    if (t == 0.0f || t == 1.0f || rate_ == 1.0f) return t;
    // With rate 2, t = 0.5 gives 0.25.
    return std::pow(t, rate_);
}

EaseIn* EaseIn::clone() const {
    return EaseIn::create(inner_->clone(), rate_);
}

// The reversed inner action gets the inverse rate, 2 becoming 0.5; null if the inner action has no
// reverse.
ActionEase* EaseIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? static_cast<ActionEase*>(EaseIn::create(back, 1.0f / rate_)) : nullptr;
}

}  // namespace engine
