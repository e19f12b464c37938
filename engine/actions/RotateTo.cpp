/*
 * Turns a node between the rotation read at start and a fixed angle, using a folded difference
 * worked out once at start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration, degrees);
    action->autorelease();
    return action;
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    end_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The short way round: the difference folded into [-180, 180].
    float diff = std::fmod(end_ - start_, 360.0f);
    // From 350 to 10 the difference is -340, which becomes 20.
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    diff_ = diff;
}

void RotateTo::update(float time) {
    if (!target_) return;
    // In that example the blend nears 370, and the last update sets 10, the same direction.
    target_->setRotation(time == 1.0f ? end_ : start_ + diff_ * time);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(duration_, end_);
}

// Null, because the starting angle is known only once the action runs.
ActionInterval* RotateTo::reverse() const {
    return nullptr;
}

}  // namespace engine
