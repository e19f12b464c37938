// An action without duration: its first step calls update(1.0) and it is done.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    [[nodiscard]] ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

}  // namespace engine
