// Removes its node from the parent (with cleanup), as an instant action.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    [[nodiscard]] static RemoveSelf* create();

    void update(float time) override;
    [[nodiscard]] RemoveSelf* clone() const override;

protected:
    RemoveSelf() = default;
};

}  // namespace engine
