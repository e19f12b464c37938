// An action that runs over a duration: its step accumulates the elapsed time and calls
// update(elapsed / duration) clamped to [0, 1]. It is done once the elapsed time reaches the
// duration; the step that gets there calls update(1.0).
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    [[nodiscard]] ActionInterval* clone() const override = 0;
    [[nodiscard]] ActionInterval* reverse() const override { return nullptr; }
    /// Seconds run since the start (may pass the duration by the last frame's overshoot).
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);

    double elapsed_ = 0.0;
};

}  // namespace engine
