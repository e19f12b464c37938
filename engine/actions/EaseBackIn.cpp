/*
 * Bends the progress of a wrapped interval action with a cubic that dips below 0 before it rises
 * to 1.
 */
#include "engine/actions/EaseBackIn.h"

#include <cmath>

#include "engine/actions/EaseBackOut.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* ease = new EaseBackIn();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

float EaseBackIn::ease(float t) const {
    // The ends are returned exactly, as rounding in the cubic could miss 1.
    if (t == 0.0f || t == 1.0f) return t;
    constexpr float s = 1.70158f;
    // At t = 0.5 this gives about -0.088.
    return t * t * ((s + 1.0f) * t - s);
}

EaseBackIn* EaseBackIn::clone() const {
    return EaseBackIn::create(inner_->clone());
}

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? static_cast<ActionEase*>(EaseBackOut::create(back)) : nullptr;
}

}  // namespace engine
