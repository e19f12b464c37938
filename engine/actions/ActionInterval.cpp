#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Slack on the end test, seconds: frame times summed in float land a hair short of the sum
// they stand for (60 frames of 1/60 s must finish a 1 s action, not wait one more frame).
constexpr double kEndSlack = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kEndSlack >= static_cast<double>(duration_);
}

void ActionInterval::step(float dt) {
    elapsed_ += static_cast<double>(std::max(dt, 0.0f));
    float fraction = 1.0f;
    if (duration_ > 0.0f && !isDone()) {
        fraction =
            static_cast<float>(std::clamp(elapsed_ / static_cast<double>(duration_), 0.0, 1.0));
    }
    update(fraction);
}

}  // namespace engine
