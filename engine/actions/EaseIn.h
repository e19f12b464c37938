// Eases an action in: slow start, with a rate (1 is linear).
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseIn : public ActionEase {
public:
    [[nodiscard]] static EaseIn* create(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    /// t^rate
    float ease(float t) const override;
    [[nodiscard]] EaseIn* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    EaseIn() = default;
    float rate_ = 1.0f;
};

}  // namespace engine
