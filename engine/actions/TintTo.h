// Changes a node's own colour to a value over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    [[nodiscard]] static TintTo* create(float duration, const Color3B& color);
    [[nodiscard]] static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    [[nodiscard]] TintTo* clone() const override;
    // Returns null, which makes reverse() of a Sequence or Spawn holding this action null too.
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    TintTo() = default;
    Color3B end_;
    // Read from the target at each start, so a repeated run fades from the colour the node has
    // then.
    Color3B start_;
};

}  // namespace engine
