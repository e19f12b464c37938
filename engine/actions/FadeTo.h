// Changes a node's own opacity (0-255) to a value over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    [[nodiscard]] static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    [[nodiscard]] FadeTo* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    FadeTo() = default;
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

}  // namespace engine
