/*
 * Bends the progress of a wrapped interval action with the inverse power curve.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->rate_ = rate;
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float t) const {
    if (t == 0.0f || t == 1.0f || rate_ == 1.0f) return t;
    // With rate 2, t = 0.25 already gives 0.5.
    return std::pow(t, 1.0f / rate_);
}

EaseOut* EaseOut::clone() const {
    return EaseOut::create(inner_->clone(), rate_);
}

// The reversed inner action gets the inverse rate, 2 becoming 0.5; null if the inner action has no
// reverse.
ActionEase* EaseOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? static_cast<ActionEase*>(EaseOut::create(back, 1.0f / rate_)) : nullptr;
}

}  // namespace engine
