// Hides and shows a node a number of times over a duration; when it stops (done or not) the
// node's visibility is what it was at the start.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Math.h"

namespace engine {

class Blink : public ActionInterval {
public:
    [[nodiscard]] static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);
    void stop() override;
    void startWithTarget(Node* target) override;
    void update(float time) override;
    [[nodiscard]] Blink* clone() const override;
    [[nodiscard]] ActionInterval* reverse() const override;

protected:
    Blink() = default;
    int blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
