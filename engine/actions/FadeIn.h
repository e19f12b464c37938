// Fades a node's own opacity from its current value to 255 over a duration.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(float duration);
    [[nodiscard]] FadeIn* clone() const override;
    /// A fade-out of the same duration.
    [[nodiscard]] FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

}  // namespace engine
