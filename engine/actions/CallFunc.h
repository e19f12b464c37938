// Calls a function once, as an instant action (the call-back at the end of a sequence).
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    [[nodiscard]] static CallFunc* create(std::function<void()> function);
    bool initWithFunction(std::function<void()> function);

    void update(float time) override;
    [[nodiscard]] CallFunc* clone() const override;
    [[nodiscard]] CallFunc* reverse() const override;

protected:
    CallFunc() = default;

    std::function<void()> function_;
};

}  // namespace engine
