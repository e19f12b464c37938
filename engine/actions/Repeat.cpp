/*
 * Maps one progress value onto a row of runs of an inner action. update starts, finishes and stops
 * each run in turn, with completed_ and innerStarted_ remembering between calls where it got to.
 * startWithTarget resets both.
 */
#include "engine/actions/Repeat.h"

#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat();
    if (!repeat->initWithAction(action, times)) {
        delete repeat;
        return nullptr;
    }
    repeat->autorelease();
    return repeat;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    // The inner action is stopped only if a run is open.
    if (innerStarted_ && inner_->isRunning()) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    return ActionInterval::isDone();
}

void Repeat::update(float time) {
    // Position in runs: 2.25 is a quarter into the third run.
    const double runs = static_cast<double>(time) * static_cast<double>(times_);
    // The small margin counts 1.9999995 runs as 2 despite rounding; at the end the count is taken
    // as times_ directly.
    const unsigned int finishedRuns =
        time >= 1.0f ? times_ : static_cast<unsigned int>(std::floor(runs + 1e-6));
    RefPtr<FiniteTimeAction> inner = inner_;
    // One long frame can cross several runs. With 4 runs, going from time 0.2 to 0.8 finishes
    // three and leaves the fourth at 0.2.
    while (completed_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner->startWithTarget(target_);
        }
        if (completed_ >= finishedRuns) {
            inner->update(static_cast<float>(runs - static_cast<double>(completed_)));
            return;
        }
        inner->update(1.0f);
        // The inner update may have stopped this repeat, so no further run may start.
        if (!isRunning()) return;  // stopped from inside
        if (inner->isRunning()) inner->stop();
        ++completed_;
        innerStarted_ = false;
    }
}

Repeat* Repeat::clone() const {
    return Repeat::create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? Repeat::create(back, times_) : nullptr;
}

}  // namespace engine
