// The base of the easing actions: runs an inner interval action over the same duration with
// its time fraction bent by ease(t). ease(0) = 0 and ease(1) = 1 exactly, so the inner action
// starts and ends where it would without easing.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    /// The eased fraction for the fraction `t` in [0, 1].
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
