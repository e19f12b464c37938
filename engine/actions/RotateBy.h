// Turns a node by an angle (degrees, clockwise) over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    [[nodiscard]] static RotateBy* create(float duration, float deltaDegrees);
    bool initWithDuration(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    [[nodiscard]] RotateBy* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    RotateBy() = default;
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

}  // namespace engine
