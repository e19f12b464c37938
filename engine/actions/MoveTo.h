// Moves a node to a position (design points, parent space) over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    [[nodiscard]] static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    [[nodiscard]] MoveTo* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    MoveTo() = default;
    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
