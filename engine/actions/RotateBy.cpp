/*
 * Turns a node from the rotation it has when the action starts.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration, deltaDegrees);
    action->autorelease();
    return action;
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    ActionInterval::initWithDuration(duration);
    delta_ = deltaDegrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float time) {
    if (!target_) return;
    // The delta is not folded, so 720 makes two full turns: from 30 at time 0.25 the node is at
    // 210. Working from the saved start keeps rounding from building up.
    target_->setRotation(time == 1.0f ? start_ + delta_ : start_ + delta_ * time);
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(duration_, delta_);
}

// Turns back by the same amount, whole turns included.
ActionInterval* RotateBy::reverse() const {
    return RotateBy::create(duration_, -delta_);
}

}  // namespace engine
