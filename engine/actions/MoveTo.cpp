/*
 * Blends a node's position between the point read at start and a fixed end point.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    end_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float time) {
    if (!target_) return;
    // The last update sets the end point itself, as the blended sum could be off by rounding.
    target_->setPosition(time == 1.0f ? end_ : start_ + (end_ - start_) * time);
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(duration_, end_);
}

// Null, because the way back depends on a position known only at start.
ActionInterval* MoveTo::reverse() const {
    return nullptr;
}

}  // namespace engine
