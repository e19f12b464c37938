// Turns a node to an angle (degrees, clockwise) the short way round over a duration; it
// ends on exactly the angle given.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    [[nodiscard]] static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    [[nodiscard]] RotateTo* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    RotateTo() = default;
    float end_ = 0.0f;
    float start_ = 0.0f;
    float diff_ = 0.0f;
};

}  // namespace engine
