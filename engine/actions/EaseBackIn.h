// Eases an action in with a back swing: it first moves a little the other way.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseBackIn : public ActionEase {
public:
    [[nodiscard]] static EaseBackIn* create(ActionInterval* action);
    /// t²·((s + 1)·t − s), s = 1.70158
    float ease(float t) const override;
    [[nodiscard]] EaseBackIn* clone() const override;
    [[nodiscard]] ActionEase* reverse() const override;

protected:
    EaseBackIn() = default;
};

}  // namespace engine
