// Multiplies a node's x and y scale by factors over a duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

class ScaleBy : public ActionInterval {
public:
    [[nodiscard]] static ScaleBy* create(float duration, float scale);
    [[nodiscard]] static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    [[nodiscard]] ScaleBy* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    ScaleBy() = default;
    float byX_ = 1.0f, byY_ = 1.0f;
    float startX_ = 1.0f, startY_ = 1.0f;
};

}  // namespace engine
