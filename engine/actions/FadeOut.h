// Fades a node's own opacity from its current value to 0 over a duration.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(float duration);
    [[nodiscard]] FadeOut* clone() const override;
    /// A fade-in of the same duration.
    [[nodiscard]] FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

}  // namespace engine
