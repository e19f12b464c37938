// Eases an action out with an overshoot past the end, then back.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBackOut : public ActionEase {
public:
    [[nodiscard]] static EaseBackOut* create(ActionInterval* action);
    /// u²·((s + 1)·u + s) + 1 with u = t − 1, s = 1.70158
    float ease(float t) const override;
    [[nodiscard]] EaseBackOut* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    EaseBackOut() = default;
};

}  // namespace engine
