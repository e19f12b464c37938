// Runs an interval action again and again until it is stopped. Time left over when one run
// ends is carried into the next, so the runs keep in step with the clock.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class RepeatForever : public Action {
public:
    [[nodiscard]] static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    /// Never done.
    bool isDone() const override { return false; }
    void step(float dt) override;
    [[nodiscard]] RepeatForever* clone() const override;
    [[nodiscard]] RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RepeatForever() = default;

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
