/*
 * Blends each axis between the scale read at start and its fixed end value, so the two axes may
 * grow and shrink independently.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float time) {
    if (!target_) return;
    if (time == 1.0f) {
        // The end values are set directly, free of the rounding the blend could leave.
        target_->setScale(endX_, endY_);
    } else {
        // From 1 to 3, time 0.25 gives 1.5.
        target_->setScale(startX_ + (endX_ - startX_) * time, startY_ + (endY_ - startY_) * time);
    }
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(duration_, endX_, endY_);
}

// Null, because the scale to return to is read only at start.
ActionInterval* ScaleTo::reverse() const {
    return nullptr;
}

}  // namespace engine
