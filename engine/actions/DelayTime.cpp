/*
 * Carries nothing but a duration: update leaves the target alone, and a delay reads the same
 * backwards, so clone and reverse build equal delays.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(duration_);
}

DelayTime* DelayTime::reverse() const {
    return DelayTime::create(duration_);
}

}  // namespace engine
