/*
 * Multiplies the scale a node has when the action starts, each axis by its own factor. The end
 * scale can't be known before then, so update derives it from the saved start.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool ScaleBy::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    byX_ = scaleX;
    byY_ = scaleY;
    return true;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float time) {
    if (!target_) return;
    const float endX = startX_ * byX_;
    const float endY = startY_ * byY_;
    if (time == 1.0f) {
        target_->setScale(endX, endY);
    } else {
        // From scale 2 with factor 3 the end is 6, and time 0.5 gives 4.
        target_->setScale(startX_ + (endX - startX_) * time, startY_ + (endY - startY_) * time);
    }
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(duration_, byX_, byY_);
}

ActionInterval* ScaleBy::reverse() const {
    // No factor can undo a scale by 0, and the division below would fail to give one. Otherwise 2
    // is reversed by 0.5.
    if (byX_ == 0.0f || byY_ == 0.0f) return nullptr;
    return ScaleBy::create(duration_, 1.0f / byX_, 1.0f / byY_);
}

}  // namespace engine
