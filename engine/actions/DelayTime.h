// Waits for a duration and changes nothing (the pause inside a sequence).
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    [[nodiscard]] static DelayTime* create(float duration);
    void update(float time) override;
    [[nodiscard]] DelayTime* clone() const override;
    [[nodiscard]] DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

}  // namespace engine
