// Moves a node by a displacement (design points) over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    [[nodiscard]] static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    [[nodiscard]] MoveBy* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    MoveBy() = default;
    Vec2 delta_;
    Vec2 start_;
};

}  // namespace engine
