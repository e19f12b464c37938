/*
 * Drives an inner interval action through step and restarts it on the same target each time it is
 * done. It has no duration or progress of its own, so the inner action's elapsed time decides when
 * a run ends.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    if (!repeat->initWithAction(action)) {
        delete repeat;
        return nullptr;
    }
    repeat->autorelease();
    return repeat;
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    RefPtr<ActionInterval> inner = inner_;
    inner->step(dt);
    // The inner step may have stopped this repeat; then nothing is restarted.
    if (!isRunning() || !inner->isDone()) return;
    // One run is over: start the next and hand it the time the last frame ran past the end.
    const double overshoot = inner->getElapsed() - static_cast<double>(inner->getDuration());
    // Stop comes before the new start: a Blink, for one, restores visibility in stop, and its next
    // start must read that value.
    inner->stop();
    inner->startWithTarget(target_);
    // A run of 1 second with 1.05 elapsed passes 0.05 on.
    if (isRunning() && overshoot > 0.0) inner->step(static_cast<float>(overshoot));
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

}  // namespace engine
