// Eases an action out: slow end, with a rate (1 is linear).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseOut : public ActionEase {
public:
    [[nodiscard]] static EaseOut* create(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    /// t^(1 / rate)
    float ease(float t) const override;
    [[nodiscard]] EaseOut* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    EaseOut() = default;
    float rate_ = 1.0f;
};

}  // namespace engine
