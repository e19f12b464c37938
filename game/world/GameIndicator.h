// A self-driven node that updates itself every frame until it is done. Pausing it stops its
// update and nothing else; play() continues it.
#pragma once

#include "engine/scene/Sprite.h"

class GameIndicator : public engine::Sprite {
public:
    /// Schedules the per-frame update.
    void play();
    /// Unschedules the per-frame update (replaces the node's own pause for indicators).
    void pause() override;
    /// pause(), then leaves the parent.
    void stop();
    /// Base: nothing.
    void update(float dt) override;

protected:
    GameIndicator() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
};
