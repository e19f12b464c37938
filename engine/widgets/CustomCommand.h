// A deferred drawing function a node hands to the renderer from its draw().
//
// The renderer keeps everything in submission order, so a custom command runs its function at
// submission, in the node's place in the visit: what it draws lands exactly where the node's
// own geometry would. The node sets it up with its z-order and transform each frame.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Math.h"

namespace engine {

class Renderer;

class CustomCommand {
public:
    /// Called with the renderer, the node-to-world transform and the visit flags.
    using Function = std::function<void(Renderer*, const AffineTransform&, uint32_t)>;

    /// Records the node's global z-order, transform and flags for the next submit().
    void init(float globalZOrder, const AffineTransform& transform, uint32_t flags) {
        globalZOrder_ = globalZOrder;
        transform_ = transform;
        flags_ = flags;
    }
    void setFunction(Function function) { function_ = std::move(function); }
    /// Runs the function (nothing when none is set).
    void submit(Renderer* renderer) const {
        if (function_) function_(renderer, transform_, flags_);
    }
    const AffineTransform& getTransform() const { return transform_; }

private:
    Function function_;
    AffineTransform transform_;
    float globalZOrder_ = 0.0f;
    uint32_t flags_ = 0;
};

}  // namespace engine
