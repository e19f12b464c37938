/*
 * Offsets a node from the position it has when the action starts.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float time) {
    if (!target_) return;
    // Worked out from the saved start, not the current position, so rounding doesn't build up:
    // start x 10, delta 100, time 0.25 gives 35.
    target_->setPosition(time == 1.0f ? start_ + delta_ : start_ + delta_ * time);
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(duration_, delta_);
}

// The opposite displacement, applied from wherever the node is when that action starts.
ActionInterval* MoveBy::reverse() const {
    return MoveBy::create(duration_, -delta_);
}

}  // namespace engine
